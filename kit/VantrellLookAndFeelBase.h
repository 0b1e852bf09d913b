#pragma once

#include <juce_core/juce_core.h>

namespace VantrellLookAndFeelBase
{
// Component-property key under which a toggle button can carry its drawing style.
extern const juce::Identifier propToggleStyle;
} // namespace VantrellLookAndFeelBase
