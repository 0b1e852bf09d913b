/*
 * Paints and lays out the editor's design-size canvas. Its background is the faceplate vignette
 * plus a seeded scatter of dots and hairlines. Over its children it rings the keyboard-focused
 * header button and darkens everything while bypassed. resized stretches the brand header across
 * the top row, cuts the header buttons' slots from the row's right end and derives the About
 * button's area from the logo. It gives every other control fixed bounds, reaching the editor's
 * members through the owner reference.
 */
#include "editor/FaceplateSurface.h"
#include "editor/PluginEditor.h"
#include "kit/DrumlacePalette.h"
#include "kit/VantrellBrandHeader.h"

#include <cmath>

namespace
{
// The faint texture: the same seed in every paint and every window, so it never
// shimmers and needs no cached image.
constexpr juce::int64 kTextureSeed = 4271;
const juce::Colour kTextureColour { 0xffe6ffff };

// Dots and hairlines per canvas area, as counts for the 720 × 480 canvas scaled
// by area (84 dots and 3 hairlines there).
constexpr double kTextureReferenceArea = 533120.0;
constexpr double kDotsPerReferenceArea = 130.0;
constexpr double kHairlinesPerReferenceArea = 4.0;

// The header row: the top 64 pixels less a 12-pixel margin.
constexpr int kHeaderMargin = 12;
// At 720 × 480 the row is 52 pixels tall, from y = 12 to y = 64.
constexpr int kHeaderBottom = 64;

void paintDots (juce::Graphics& g, juce::Random& random, float width, float height)
{
    // At 720 × 480, lround(130 × 345600 / 533120) = lround(84.3) = 84 dots; a zero-sized canvas
    // gets none.
    const auto count = std::lround (kDotsPerReferenceArea * width * height / kTextureReferenceArea);

    for (long i = 0; i < count; ++i)
    {
        // Each dot takes four draws in a fixed order. Both loops share one generator, so changing
        // the number or order of draws reshuffles the hairlines too.
        const auto fx = random.nextFloat();
        const auto fy = random.nextFloat();
        const auto fr = random.nextFloat();
        const auto fa = random.nextFloat();

        // Dots grow more visible towards the border.
        const auto edge = 2.0f * juce::jmax (std::abs (fx - 0.5f), std::abs (fy - 0.5f));
        // edge is 0 at the centre and 1 on the border, so alpha runs from 0.45 times its base up
        // to the full 0.05 to 0.12.
        const auto alpha = (0.05f + 0.07f * fa) * (0.45f + 0.55f * edge);
        const auto radius = 0.9f + 1.5f * fr;

        g.setColour (kTextureColour.withAlpha (alpha));
        // The random point is the dot's centre, so dots near an edge are partly clipped.
        g.fillEllipse (fx * width - radius, fy * height - radius, 2.0f * radius, 2.0f * radius);
    }
}

void paintHairlines (juce::Graphics& g, juce::Random& random, float width, float height)
{
    // jmax keeps at least one hairline on a tiny canvas; at 720 × 480, lround(2.59) = 3.
    const auto count = juce::jmax (1L, std::lround (kHairlinesPerReferenceArea * width * height / kTextureReferenceArea));

    for (long i = 0; i < count; ++i)
    {
        g.setColour (kTextureColour.withAlpha ((juce::uint8) 0x08));

        const auto left = random.nextBool();
        const auto fx = random.nextFloat();
        const auto fy = random.nextFloat();
        const auto fd = random.nextFloat();
        const auto fl = random.nextFloat();

        // Hairlines start only in the outer 22 % at either side.
        const juce::Point<float> start ((left ? 0.22f * fx : 0.78f + 0.22f * fx) * width, fy * height);
        const auto angle = juce::MathConstants<float>::twoPi * fd;
        const auto length = 34.0f + 66.0f * fl;
        // The direction is any angle and the length is 34 to 100 pixels, so a line may run inward
        // or off the canvas.
        const juce::Point<float> end (start.x + length * std::cos (angle), start.y + length * std::sin (angle));

        g.drawLine ({ start, end }, 0.6f);
    }
}
} // namespace

TheKestrovaAudioProcessorEditor::NativeContent::NativeContent (TheKestrovaAudioProcessorEditor& owner)
    : editor (owner)
{
}

TheKestrovaAudioProcessorEditor::NativeContent::~NativeContent() = default;

void TheKestrovaAudioProcessorEditor::NativeContent::paint (juce::Graphics& g)
{
    // The vignette goes first so that the texture lies on top of it.
    KestrovaGUI::FaceplateSurface { getLocalBounds() }.paintVignette (g);

    // Any state the texture changes on g is undone when this scope ends.
    const juce::Graphics::ScopedSaveState savedState (g);
    // A new generator from the same seed on every paint, so dots and then hairlines replay
    // identical draws.
    juce::Random random (kTextureSeed);
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    paintDots (g, random, width, height);
    paintHairlines (g, random, width, height);
}

void TheKestrovaAudioProcessorEditor::NativeContent::paintOverChildren (juce::Graphics& g)
{
    // This is drawn over the children so the button can't hide it. getLocalArea maps the button's
    // bounds into canvas coordinates, which are then grown by 2 pixels.
    if (auto* button = editor.focusedHeaderButton)
    {
        g.setColour (DrumlacePalette::faceplateLabel.withAlpha ((juce::uint8) 0x8c));
        g.drawRoundedRectangle (getLocalArea (button, button->getLocalBounds()).toFloat().expanded (2.0f), 4.0f, 1.2f);
    }

    if (editor.lastBypassed)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x8c));
        // This lies over every control too, so the whole canvas darkens while bypassed.
        g.fillRect (getLocalBounds());
    }
}

juce::Rectangle<int> TheKestrovaAudioProcessorEditor::NativeContent::aboutButtonBounds (juce::Rectangle<float> logoInHeader)
{
    // The brand header sits at the row's fixed position.
    const auto logo = logoInHeader.translated ((float) kHeaderMargin, (float) kHeaderMargin);
    // The casts truncate: a logo at (16.7, 15.2, 100.9, 30.5) after translation becomes (16, 15,
    // 100, 30), then (10, 11, 112, 38).
    const juce::Rectangle<int> truncated ((int) logo.getX(), (int) logo.getY(), (int) logo.getWidth(), (int) logo.getHeight());
    return truncated.expanded (6, 4);
}

void TheKestrovaAudioProcessorEditor::NativeContent::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    auto row = juce::Rectangle<int> (kHeaderMargin, kHeaderMargin, juce::jmax (0, width - 2 * kHeaderMargin), juce::jmax (0, juce::jmin (height, kHeaderBottom) - kHeaderMargin));
    // The header takes the whole row before the cuts below, so it spans behind the buttons.
    editor.brandHeader->setBounds (row);

    // The header's controls stand in slots cut from the row's right end.
    editor.bypassButton.setBounds (row.removeFromRight (78).withSizeKeepingCentre (70, 24));
    row.removeFromRight (14);
    editor.abCompareButton.setBounds (row.removeFromRight (40).withSizeKeepingCentre (40, 20));
    row.removeFromRight (14);
    editor.redoButton.setBounds (row.removeFromRight (20).withSizeKeepingCentre (20, 20));
    row.removeFromRight (4);
    editor.undoButton.setBounds (row.removeFromRight (20).withSizeKeepingCentre (20, 20));

    // This is asked only after the header has its bounds for this layout.
    editor.aboutButton.setBounds (aboutButtonBounds (static_cast<VantrellBrandHeader&> (*editor.brandHeader).getLogoBounds()));

    // These rectangles are in design-size canvas pixels; the editor scales the canvas by a
    // transform rather than laying it out again.
    editor.presetSelector.setBounds (kPresetSelectorBounds);
    editor.updateBadge.setBounds (kUpdateBadgeBounds);
    editor.responseDisplay.setBounds (kDisplayBounds);
    editor.perspectiveCard.setBounds (kPerspectiveBounds);
    editor.lowCard.setBounds (kLowBounds);
    editor.lowSplitCard.setBounds (kLowSplitBounds);
    editor.midCard.setBounds (kMidBounds);
    editor.highSplitCard.setBounds (kHighSplitBounds);
    editor.highCard.setBounds (kHighBounds);
    editor.integrityCard.setBounds (kIntegrityBounds);
    editor.monoCard.setBounds (kMonoBounds);

    // The overlay covers the whole canvas so that it hides every control while shown.
    editor.aboutOverlay.setBounds (getLocalBounds());
}
