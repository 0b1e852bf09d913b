#pragma once

#include "kit/VantrellGUIPalette.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace KestrovaGUI
{
// One knob for one float parameter, titled above and read out below. The card
// adds to the framework's slider a readout that lingers after each change, a
// typed-value field, arrow-key steps, a fine drag with Shift, its own focus ring
// and a glow ring whose strength the editor writes into the slider. Every
// change it makes is framed as one slider drag, so each becomes one undo step.
class ParameterCard : public juce::Component
    , public juce::Timer
    , public juce::KeyListener
{
public:
    struct Config
    {
        juce::String label; // drawn as it stands, in capitals
        juce::String parameterID;
        juce::String help; // the slider's tooltip and accessibility description
        int style = 0; // 0: standard card; 1: compact card
    };

    // Set after the palette entry it copies, which the include above defines first.
    static inline const juce::Colour kGlowColour = VantrellGUIPalette::brandPink;

    // The slider property the window's timer writes on the Integrity knob: a
    // double, the glow's strength from 0 to 1.
    static inline const juce::Identifier kActivityKey { "kestrovaKnobActivity" };

    ParameterCard (juce::AudioProcessorValueTreeState& state, Config config);
    ~ParameterCard() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    // Keys of the slider, which the card listens to; the card's own keys still
    // reach the component's handler, which this overload must not hide.
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    using juce::Component::keyPressed;

    void openValueEditor();
    void closeValueEditor (bool commit, bool refocus);

    // Read by the editor, which gives the slider its parameter's ID.
    const Config config;
    // The editor sets its component ID and properties, its timer the description.
    juce::Slider slider;

private:
    bool isCompact() const;
    juce::Rectangle<float> knobSquare() const;
    juce::Rectangle<int> valueEditorBounds() const;
    void paintGlow (juce::Graphics&, juce::Rectangle<float> square) const;
    juce::String readoutText();
    void wakeReadout();

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    std::unique_ptr<juce::TextEditor> valueEditor;
    juce::String unitLabel;
    bool showPlus = false;
    bool dragging = false;
    float valueAlpha = 0.0f;
    int holdTicks = 0;
    int baseDragPx = 250;
    bool focusFromMouse = false;
    bool showFocusRing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterCard)
};
} // namespace KestrovaGUI
