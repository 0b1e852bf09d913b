#pragma once

#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace KestrovaGUI
{
// The header's one-line preset control: the current preset's name between two
// arrows that step through the factory presets, and a menu of all of them
// behind the name. It reads and recalls presets only through the processor, so
// whatever else changes the parameters shows here at the next refresh.
class PresetSelector : public juce::Component
    , public juce::SettableTooltipClient
{
public:
    explicit PresetSelector (TheKestrovaAudioProcessor&);
    ~PresetSelector() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

    // Shows the processor's current preset name, repainting and telling
    // assistive technology only when it changed.
    void refreshIfNeeded();

    void showMenu();
    void launchMenu (juce::PopupMenu::Options);

    static void drawChevron (juce::Graphics&, juce::Rectangle<float> area, bool pointsRight, bool highlighted);
    static juce::Font nameFont();

protected:
    // Announces a new shown name to assistive technology. Where the platform has
    // no accessibility bridge the announcement leaves no trace, so tests count it here.
    virtual void announceValueChange();

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;
    void stepBy (int direction);
    void updateHover (int x);

    TheKestrovaAudioProcessor& processor;
    juce::String shownName;
    bool hoverLeft = false;
    bool hoverRight = false;
    bool hoverName = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSelector)
};
} // namespace KestrovaGUI
