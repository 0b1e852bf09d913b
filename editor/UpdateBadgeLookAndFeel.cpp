#include "editor/PluginEditor.h"

#include "kit/Fonts.h"
#include "kit/VantrellGUIPalette.h"

namespace
{
// The badge's resting text is slightly see-through; pointing at it makes it solid.
constexpr juce::uint8 restingTextAlpha = 0xd1;
} // namespace

TheKestrovaAudioProcessorEditor::UpdateBadgeLookAndFeel::UpdateBadgeLookAndFeel() = default;

TheKestrovaAudioProcessorEditor::UpdateBadgeLookAndFeel::~UpdateBadgeLookAndFeel() = default;

void TheKestrovaAudioProcessorEditor::UpdateBadgeLookAndFeel::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
    // The badge is text alone: no fill, no outline, no pressed look.
}

void TheKestrovaAudioProcessorEditor::UpdateBadgeLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted, bool)
{
    g.setColour (shouldDrawButtonAsHighlighted ? VantrellGUIPalette::brandPink : VantrellGUIPalette::brandPink.withAlpha (restingTextAlpha));
    g.setFont (Fonts::get().medium (9.0f).withExtraKerningFactor (0.14f));
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, false);
}
