/*
 * Defines the property key under which toggle buttons carry their drawing style.
 */
#include "kit/VantrellLookAndFeelBase.h"

namespace VantrellLookAndFeelBase
{
const juce::Identifier propToggleStyle { "vtToggleStyle" };
} // namespace VantrellLookAndFeelBase
