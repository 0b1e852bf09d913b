#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace KestrovaGUI
{
// The narrow card that switches Mono: the word "MONO" over a round glass lens
// that lights while Mono is on. The parameter is attached to a hidden toggle
// that the lens flips; the card follows the parameter by polling its raw value,
// so host automation, undo and a loaded state show within a tick, and eases a
// lamp level that colours the label and the lens's glow.
class MonoCard : public juce::Component
    , public juce::Timer
{
public:
    // The lens: the control the user clicks, tabs to and operates with assistive
    // technology. Its toggle state only mirrors the parameter.
    class ModeButton : public juce::Button
    {
    public:
        ModeButton();
        ~ModeButton() override;

        void focusGained (FocusChangeType) override;
        void focusLost (FocusChangeType) override;
        void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        juce::Colour lampColour;
        float glow = 0.0f; // 0 to 1, copied from the card's lamp
        bool keyboardFocus = false; // focus came other than by a mouse click

    private:
        std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeButton)
    };

    MonoCard (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID, const juce::String& help);
    ~MonoCard() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    juce::AudioProcessorValueTreeState& parameters;
    juce::String parameterID;
    juce::ToggleButton attachedToggle;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

public:
    // The window gives the lens its component ID.
    ModeButton lens;

private:
    bool parameterIsOn() const;
    void updateLensGlow();

    bool isOn = false;
    float lamp = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonoCard)
};
} // namespace KestrovaGUI
