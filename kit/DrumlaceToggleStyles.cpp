/*
 * Paints the three toggle looks the look-and-feel chooses between. Each one reads the button's
 * toggle state, enabled state, size and text at every paint and keeps nothing between calls. Only
 * palette colours and kit fonts are used. State is shown through fill, outline colour, outline
 * width or a glow. Hovering brightens only the parts that show the off state.
 */
#include "kit/DrumlaceToggleStyles.h"

#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"

namespace DrumlaceToggleStyles
{
void drawBypassPill (juce::Graphics& g, juce::ToggleButton& button, bool highlighted)
{
    constexpr float corner = 6.0f;
    const auto bounds = button.getLocalBounds().toFloat();
    const auto on = button.getToggleState();

    g.setColour (DrumlacePalette::backgroundPanel);
    g.fillRoundedRectangle (bounds, corner);

    // Being on outranks hovering, so a hovered pill that is on keeps its accent outline.
    const auto outline = on            ? DrumlacePalette::accent
                         : highlighted ? DrumlacePalette::borderIdle.brighter (0.35f)
                                       : DrumlacePalette::borderIdle;
    g.setColour (outline);
    // The thicker outline when on is a second cue besides colour.
    g.drawRoundedRectangle (bounds.reduced (0.5f), corner, on ? 1.5f : 1.0f);

    // The pill names its function, not the parameter text a button may carry.
    g.setColour (on ? DrumlacePalette::accent : DrumlacePalette::textMuted);
    g.setFont (Fonts::get().medium (9.0f).withExtraKerningFactor (0.1f));
    // The last argument lets the fixed word end in an ellipsis on a pill too narrow for it.
    g.drawText ("BYPASS", bounds, juce::Justification::centred, true);
}

void drawIndicator (juce::Graphics& g, juce::ToggleButton& button, bool highlighted)
{
    constexpr float dotDiameter = 7.2f;
    constexpr float dotLeft = 2.0f;
    // The halo is the dot's circle grown to 2.1 times its size, on the same centre.
    constexpr float haloDiameter = 15.12f;
    // The dot spans 2 to 9.2 px and the halo reaches 13.16 px from the left, so the label starts
    // about 4 px clear of the glow.
    constexpr float labelLeft = 17.2f;

    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();
    const auto centreY = height * 0.5f;
    const auto on = button.getToggleState();
    const juce::Rectangle<float> dot (dotLeft, centreY - dotDiameter * 0.5f, dotDiameter, dotDiameter);

    if (on)
    {
        // The translucent halo is painted first, so the solid dot covers its centre.
        g.setColour (DrumlacePalette::activeStatePink.withAlpha ((juce::uint8) 0x2e));
        g.fillEllipse (juce::Rectangle<float> (haloDiameter, haloDiameter).withCentre (dot.getCentre()));
        g.setColour (DrumlacePalette::activeStatePink);
        g.fillEllipse (dot);
    }
    else
    {
        // When off, only an outline is drawn, brightened more when hovered.
        g.setColour (DrumlacePalette::borderIdle.brighter (highlighted ? 0.55f : 0.15f));
        g.drawEllipse (dot, 1.2f);
    }

    // A disabled lamp keeps its state visible but its label reads as inactive.
    const auto labelColour = ! button.isEnabled() ? DrumlacePalette::textMuted
                             : on                 ? DrumlacePalette::textPrimary
                             : highlighted        ? DrumlacePalette::faceplateLabel.brighter (0.25f)
                                                  : DrumlacePalette::faceplateLabel;
    g.setColour (labelColour);
    g.setFont (Fonts::get().medium (9.5f).withExtraKerningFactor (0.16f));
    g.drawText (button.getButtonText().toUpperCase(),
        juce::Rectangle<float> (labelLeft, 0.0f, juce::jmax (0.0f, width - labelLeft), height),
        juce::Justification::centredLeft,
        true);
}

void drawCheckbox (juce::Graphics& g, juce::ToggleButton& button, bool highlighted)
{
    constexpr float largestBox = 16.0f;
    constexpr float textGap = 6.0f;

    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();
    // The box is the button height, capped at 16 px: a 24 px button gets 16, and a 12 px one gets
    // 12.
    const auto side = juce::jmin (height, largestBox);
    // On a button narrower than the box the box stays square and overhangs both edges.
    const auto strip = juce::jmin (side, width);
    // Example: at width 10 and side 16 the strip is 10, so the box starts at −3 and overhangs 3 px
    // on each side.
    const juce::Rectangle<float> box ((strip - side) * 0.5f, (height - side) * 0.5f, side, side);

    g.setColour (DrumlacePalette::borderIdle);
    g.drawRoundedRectangle (box, 3.0f, 1.2f);

    if (button.getToggleState() || highlighted)
    {
        g.setColour (button.getToggleState() ? DrumlacePalette::accent : DrumlacePalette::borderIdle.brighter (0.3f));
        // The inner fill is inset 3 px. It is in the accent when on, and in a brightened border
        // colour when only hovered.
        g.fillRoundedRectangle (box.reduced (3.0f), 2.0f);
    }

    g.setColour (button.isEnabled() ? DrumlacePalette::textPrimary : DrumlacePalette::textMuted);
    g.setFont (Fonts::get().regular (13.0f));
    // The gap shrinks to the width left after the strip: at width 20 and side 16 it is 4, which
    // leaves the text a zero-width area.
    const auto gap = juce::jmin (textGap, width - strip);
    g.drawText (button.getButtonText(),
        juce::Rectangle<float> (strip + gap, 0.0f, (width - strip) - gap, height),
        juce::Justification::centredLeft,
        true);
}
} // namespace DrumlaceToggleStyles
