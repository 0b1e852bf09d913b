#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace KestrovaGUI
{
// The header's undo button, or with `isRedo` its redo twin: a circular arrow,
// mirrored for redo. It only reports presses; the window decides what they do
// and disables the button while there is nothing to undo or redo.
class UndoRedoButton : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    UndoRedoButton();
    ~UndoRedoButton() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    bool isRedo = false;
    std::function<void()> onClick;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // Calls onClick if there is one and the button is enabled; true when it did.
    bool press();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoRedoButton)
};
} // namespace KestrovaGUI
