// The knob drawing of DrumlaceLookAndFeel, kept apart from its widget drawing.

#include "kit/DrumlaceLookAndFeel.h"
#include "kit/DrumlacePalette.h"

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// Ticks start this far outside the knob's edge; the track runs between knob and ticks.
constexpr float tickInset = 2.5f;
constexpr float trackOffset = 1.3f;
constexpr int arcSegments = 40;
// The hub's fixed discs, whatever the knob's size.
constexpr float hubRadius = 4.8f;
constexpr float hubTintRadius = 5.208f;
constexpr float hubDotRadius = 2.976f;

// A polyline along the track from the start angle over the given sweep; built in
// the knob's own angle convention, which the framework's arcs do not share.
juce::Path trackPolyline (const DrumlaceKnobGeometry& k, float sweep)
{
    juce::Path path;
    const auto distance = k.radius + trackOffset;
    path.startNewSubPath (k.at (distance, k.startAngle));
    for (int j = 1; j <= arcSegments; ++j)
        path.lineTo (k.at (distance, k.startAngle + ((float) j / (float) arcSegments) * sweep));
    return path;
}

juce::PathStrokeType stroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt };
}

// A highlight arc in the framework's convention: angles clockwise from twelve o'clock.
void strokeHighlight (juce::Graphics& g, juce::Point<float> centre, float radius, float fromTurns, float toTurns, float thickness, juce::uint8 alpha)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, fromTurns * pi, toTurns * pi, true);
    g.setColour (juce::Colours::white.withAlpha (alpha));
    g.strokePath (arc, stroke (thickness));
}

juce::Rectangle<float> disc (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
}
} // namespace

void DrumlaceLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto k = DrumlaceKnobGeometry::make (x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);
    const auto fill = knobFillColour (slider);
    for (int i = 0; i <= k.tickGaps; ++i)
    {
        const auto angle = ((float) i / (float) k.tickGaps) * k.range + k.startAngle;

        if (! k.stepped)
        {
            drawContinuousTick (g, k, angle);
            continue;
        }

        // Stepped ticks reach further out, so each step reads as a position; the
        // step nearest the value is lit in the knob's fill colour.
        const auto lit = i == k.activeTick;
        g.setColour (lit ? fill.withAlpha ((juce::uint8) 0xf2) : DrumlacePalette::textMuted.withAlpha ((juce::uint8) 0xb2));
        g.drawLine ({ k.at (k.radius + tickInset, angle), k.at (k.radius + 8.5f, angle) }, lit ? 2.2f : 1.6f);
    }

    drawKnobFromTrack (g, k, valueArcColour, slider);
}

void DrumlaceLookAndFeel::drawContinuousTick (juce::Graphics& g, const DrumlaceKnobGeometry& k, float angle)
{
    g.setColour (DrumlacePalette::textMuted.withAlpha ((juce::uint8) 0x8c));
    g.drawLine ({ k.at (k.radius + tickInset, angle), k.at (k.radius + 6.0f, angle) }, 1.0f);
}

juce::Colour DrumlaceLookAndFeel::knobFillColour (const juce::Slider& slider) const
{
    // Only the slider's own colour counts: one set on a parent must not tint a knob.
    return slider.isColourSpecified (juce::Slider::rotarySliderFillColourId)
               ? slider.findColour (juce::Slider::rotarySliderFillColourId)
               : findColour (juce::Slider::rotarySliderFillColourId);
}

void DrumlaceLookAndFeel::drawKnobFromTrack (juce::Graphics& g, const DrumlaceKnobGeometry& k, juce::Colour arcColour, juce::Slider& slider) const
{
    const auto r = k.radius;
    const auto s = k.square.getWidth();
    const auto c = k.centre;
    const auto fill = knobFillColour (slider);

    g.setColour (DrumlacePalette::borderIdle.withAlpha ((juce::uint8) 0x80));
    g.strokePath (trackPolyline (k, k.range), stroke (1.7f));

    // A stepped knob shows its value by the lit tick instead.
    if (! k.stepped)
    {
        g.setColour (arcColour.withAlpha ((juce::uint8) 0xd9));
        g.strokePath (trackPolyline (k, k.valueAngle - k.startAngle), stroke (1.7f));
    }

    // Drop shadow: the knob's disc shifted down-right as if lit from the upper left,
    // grown so its soft edge shows all round.
    const auto dx = 0.055f * r;
    const auto dy = 0.085f * r;
    const auto shadowSize = juce::jmax (0.0f, s + 2.0f * dy);
    const juce::Point<float> shadowCentre (c.x + dx, c.y + dy);
    juce::ColourGradient shadow (juce::Colours::black.withAlpha ((juce::uint8) 0x66), shadowCentre, juce::Colours::transparentBlack, shadowCentre.translated (0.0f, shadowSize / 2.0f), true);
    shadow.addColour (0.74, juce::Colours::black.withAlpha ((juce::uint8) 0x33));
    g.setGradientFill (shadow);
    g.fillEllipse (k.square.getX() + dx - dy, k.square.getY(), shadowSize, shadowSize);

    juce::ColourGradient body (juce::Colour (0xff2e3035), c.x, k.square.getY(), juce::Colour (0xff0d0e10), c.x, k.square.getY() + s, false);
    body.addColour (0.52, juce::Colour (0xff1d1e22));
    g.setGradientFill (body);
    g.fillEllipse (k.square);

    strokeHighlight (g, c, r - 0.3f, 1.19f, 1.51f, 1.4f, 0x30);

    // The recessed face, lit from the upper left like the shadow.
    const auto face = k.square.reduced (juce::jmax (2.0f, 0.075f * r));
    const auto fr = face.getWidth() / 2.0f;
    juce::ColourGradient faceShade (juce::Colour (0xff3a3c42), c + juce::Point<float> (-0.28f, -0.36f) * fr, juce::Colour (0xff050607), c + juce::Point<float> (0.5f, 0.6f) * fr, true);
    faceShade.addColour (0.45, juce::Colour (0xff131418));
    g.setGradientFill (faceShade);
    g.fillEllipse (face);

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x73));
    g.drawEllipse (face.reduced (0.5f), 1.0f);

    strokeHighlight (g, c, fr - 1.6f, 0.15f, 0.62f, 1.1f, 0x0d);

    g.setColour (k.stepped ? juce::Colours::white : juce::Colours::white.withAlpha (0.95f));
    g.drawLine ({ k.at (k.stepped ? hubRadius : 0.18f * r, k.valueAngle), k.at (r - 4.5f, k.valueAngle) },
        k.stepped ? 2.8f : 2.4f);

    g.setColour (DrumlacePalette::knobHub);
    g.fillEllipse (disc (c, hubRadius));
    g.setColour (fill.withAlpha ((juce::uint8) 0x29));
    g.fillEllipse (disc (c, hubTintRadius));
    g.setColour (fill.withAlpha ((juce::uint8) 0xeb));
    g.fillEllipse (disc (c, hubDotRadius));
}
