#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KestrovaGUI
{
// Tab and Shift+Tab from a window that holds the keyboard focus itself, as it
// does once the user has clicked into it or the host has handed it the focus,
// before any control has it. The framework moves the focus on Tab only from a
// component to its neighbour in the focus order of the container around it, so
// from the window itself Tab would go nowhere. This listener on the window takes
// Tab there to the first control of the window's own focus order, and Shift+Tab
// to the last.
class FocusOrderEntry : public juce::KeyListener
{
public:
    explicit FocusOrderEntry (juce::Component& window);
    ~FocusOrderEntry() override;

    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;

private:
    juce::Component& window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusOrderEntry)
};
} // namespace KestrovaGUI
