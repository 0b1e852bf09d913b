#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace KestrovaGUI
{
// The header's A/B compare button: the letters "A" and "B" side by side, the live
// slot's letter highlighted. It only reports presses; the window runs the switch
// and keeps `aActive` in step with the processor.
class ABCompareButton : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    ABCompareButton();
    ~ABCompareButton() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    bool aActive = true;
    std::function<void()> onClick;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    // Calls onClick if there is one; true when it did.
    bool press();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ABCompareButton)
};
} // namespace KestrovaGUI
