#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The kit's three toggle-button drawings. The look-and-feel chooses one by the
// button's component properties; each reads the button's state at every paint.
namespace DrumlaceToggleStyles
{
// A rounded pill that always reads "BYPASS", lit in the accent when on.
void drawBypassPill (juce::Graphics&, juce::ToggleButton&, bool highlighted);

// A small lamp with the button's text upper-cased beside it.
void drawIndicator (juce::Graphics&, juce::ToggleButton&, bool highlighted);

// A square box at the left with the button's text beside it.
void drawCheckbox (juce::Graphics&, juce::ToggleButton&, bool highlighted);
} // namespace DrumlaceToggleStyles
