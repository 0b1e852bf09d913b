#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KestrovaGUI
{
// The input rules that the small header controls share: they act like buttons,
// but are plain components, so each tests its own mouse releases and keys.
namespace HeaderButtonInput
{
    // Return or Space with no Shift, Ctrl, Alt or Command: a modified key is left to
    // the parent, where it may mean something else.
    bool isPressKey (const juce::KeyPress& key);

    // A release counts as a click only where it ends, in whole pixels, on the control
    // itself: a press dragged off the control and let go there is abandoned.
    bool isReleaseInside (const juce::MouseEvent& release, const juce::Component& control);
} // namespace HeaderButtonInput
} // namespace KestrovaGUI
