#pragma once

#include "editor/KestrovaParameterCard.h"

// What the window's knob row shows: each knob card's title, parameter, help text
// and style, and the Mono card's help text.
namespace KestrovaGUI::KnobCardConfigs
{
ParameterCard::Config perspective();
ParameterCard::Config low();
ParameterCard::Config mid();
ParameterCard::Config high();
ParameterCard::Config integrity();
ParameterCard::Config lowSplit();
ParameterCard::Config highSplit();

// The help text of a crossover knob: the low/mid one when `lowMid`, else the mid/high one.
juce::String crossoverTip (bool lowMid);

extern const char* const monoHelp;
} // namespace KestrovaGUI::KnobCardConfigs
