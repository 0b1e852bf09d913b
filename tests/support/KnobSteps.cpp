/*
 * Builds the list of fills a rotary knob is expected to paint, each with its colour or gradient
 * and the bounds of its path. That list is then compared with what a RecordingContext caught when
 * the look-and-feel drew the knob. Knob derives the geometry from the slider area and position,
 * fromTrack lists the expected steps in order, record draws the knob and collects its fills, and
 * expectSteps compares the two lists index by index. The counts must match before any step is
 * compared.
 */
#include "support/KnobSteps.h"
#include "support/KnobImages.h"

#include <gtest/gtest.h>

namespace KnobSteps
{
namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;
    constexpr float tolerance = 1.0e-3f;

    // The bounds come from the stroke's outline, so they reach half the thickness beyond the path;
    // butt ends add nothing past the end points.
    juce::Rectangle<float> strokeBounds (const juce::Path& path, float thickness)
    {
        juce::Path stroked;
        juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
            .createStrokedPath (stroked, path, {}, 1.0f);
        return stroked.getBounds();
    }

    // The track's polyline: 40 straight segments from the start angle over `sweep`.
    juce::Rectangle<float> trackBounds (const Knob& k, float sweep)
    {
        juce::Path path;
        // The track runs at r + 1.3 with a 1.7 stroke. For the value arc, the sweep is valueAngle
        // minus startAngle, so position 0 gives a polyline of 41 coincident points.
        path.startNewSubPath (k.at (k.r + 1.3f, KnobImages::startAngle));
        for (int j = 1; j <= 40; ++j)
            path.lineTo (k.at (k.r + 1.3f, KnobImages::startAngle + ((float) j / 40.0f) * sweep));
        return strokeBounds (path, 1.7f);
    }

    // The highlight arcs count their angles from twelve o'clock, as the framework's arcs do.
    juce::Rectangle<float> highlightBounds (const Knob& k, float radius, float fromTurns, float toTurns, float thickness)
    {
        juce::Path arc;
        // The two values are multiplied by pi, so 1.19 gives 1.19π radians: about 214° clockwise
        // from twelve o'clock, which lies between six and nine o'clock. True starts a new subpath.
        arc.addCentredArc (k.c.x, k.c.y, radius, radius, 0.0f, fromTurns * pi, toTurns * pi, true);
        return strokeBounds (arc, thickness);
    }

    juce::Rectangle<float> disc (juce::Point<float> centre, float radius)
    {
        return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
    }

    void expectSameFill (const juce::FillType& actual, const juce::FillType& expected, const juce::String& where)
    {
        // ASSERT returns from the function when the kinds differ, so the gradient below is
        // dereferenced only when both are gradients.
        ASSERT_EQ (actual.isGradient(), expected.isGradient()) << where;
        if (! expected.isGradient())
        {
            EXPECT_EQ (actual.colour.getARGB(), expected.colour.getARGB()) << where;
            return;
        }

        const auto& a = *actual.gradient;
        const auto& e = *expected.gradient;
        EXPECT_EQ (a.isRadial, e.isRadial) << where;
        EXPECT_LT (a.point1.getDistanceFrom (e.point1), tolerance) << where;
        EXPECT_LT (a.point2.getDistanceFrom (e.point2), tolerance) << where;
        // The stop counts must match before the stops are indexed.
        ASSERT_EQ (a.getNumColours(), e.getNumColours()) << where;
        for (int i = 0; i < e.getNumColours(); ++i)
        {
            EXPECT_NEAR (a.getColourPosition (i), e.getColourPosition (i), 1.0e-9) << where << " stop " << i;
            EXPECT_EQ (a.getColour (i).getARGB(), e.getColour (i).getARGB()) << where << " stop " << i;
        }
    }
} // namespace

// Stops are added in the given order; the ColourGradient converts to the returned FillType.
juce::FillType gradient (juce::Point<float> from, juce::Point<float> to, bool radial, std::initializer_list<std::pair<double, juce::Colour>> stops)
{
    juce::ColourGradient g;
    g.point1 = from;
    g.point2 = to;
    g.isRadial = radial;
    for (const auto& [position, colour] : stops)
        g.addColour (position, colour);
    return g;
}

// Example: area 100 x 80 at (0, 0) gives w 88, h 68, s 68, square (16, 6, 68, 68), r 34 and c (50,
// 40). Position 0.5 gives valueAngle 0.75π + 0.5 × 1.5π = 1.5π, straight up.
Knob::Knob (juce::Rectangle<int> area, float position)
{
    const auto x = (float) area.getX() + 6.0f;
    const auto y = (float) area.getY() + 6.0f;
    // An area narrower than 12 gives a zero-size square and r 0, not negative sizes.
    const auto w = juce::jmax (0.0f, (float) area.getWidth() - 12.0f);
    const auto h = juce::jmax (0.0f, (float) area.getHeight() - 12.0f);
    const auto s = juce::jmin (w, h);
    square = { x + (w - s) / 2.0f, y + (h - s) / 2.0f, s, s };
    r = s / 2.0f;
    c = square.getCentre();
    pos = position;
    valueAngle = KnobImages::startAngle + pos * (KnobImages::endAngle - KnobImages::startAngle);
}

juce::Point<float> Knob::at (float distance, float angle) const
{
    return KnobImages::at (c, distance, angle);
}

Step tick (const juce::String& name, juce::Colour colour, const Knob& k, float angle, float inner, float outer, float thickness)
{
    juce::Path line;
    // addLineSegment makes a filled rectangle `thickness` wide around the line, so its bounds are
    // those of the drawn tick.
    line.addLineSegment ({ k.at (inner, angle), k.at (outer, angle) }, thickness);
    return { name, colour, line.getBounds() };
}

std::vector<Step> fromTrack (const Knob& k, bool stepped, juce::Colour arcColour, juce::Colour fillColour)
{
    const auto r = k.r;
    const auto s = k.square.getWidth();
    const auto c = k.c;

    std::vector<Step> steps;
    // The track always spans the full sweep. Only knobs that are not stepped get a value arc on
    // top of it.
    steps.push_back ({ "track", juce::Colour (0x80262626), trackBounds (k, KnobImages::endAngle - KnobImages::startAngle) });
    if (! stepped)
        steps.push_back ({ "value arc", arcColour.withAlpha ((juce::uint8) 0xd9), trackBounds (k, k.valueAngle - KnobImages::startAngle) });

    // The shadow's offset scales with the radius. For r 34: dx 1.87, dy 2.89, d 68 + 5.78 = 73.78,
    // and the gradient's radius is d / 2 from the offset centre.
    const auto dx = 0.055f * r;
    const auto dy = 0.085f * r;
    const auto d = juce::jmax (0.0f, s + 2.0f * dy);
    const juce::Point<float> shadowCentre (c.x + dx, c.y + dy);
    steps.push_back ({ "shadow",
        gradient (shadowCentre, { c.x + dx, c.y + dy + d / 2.0f }, true, { { 0.0, juce::Colour (0x66000000) }, { 0.74, juce::Colour (0x33000000) }, { 1.0, juce::Colour (0x00000000) } }),
        { k.square.getX() + dx - dy, k.square.getY(), d, d } });

    steps.push_back ({ "body",
        gradient ({ c.x, k.square.getY() }, { c.x, k.square.getY() + s }, false, { { 0.0, juce::Colour (0xff2e3035) }, { 0.52, juce::Colour (0xff1d1e22) }, { 1.0, juce::Colour (0xff0d0e10) } }),
        k.square });

    // The framework's arc holds nothing for a radius of zero or less, so a knob
    // too small for its face has no highlights to paint.
    if (r - 0.3f > 0.0f)
        steps.push_back ({ "rim highlight", juce::Colour (0x30ffffff), highlightBounds (k, r - 0.3f, 1.19f, 1.51f, 1.4f) });

    // The inset is at least 2 px. For r 34 it is 2.55, which gives fs 62.9 and fr 31.45.
    const auto inset = juce::jmax (2.0f, 0.075f * r);
    const auto fs = juce::jmax (0.0f, s - 2.0f * inset);
    const auto fr = fs / 2.0f;
    const juce::Rectangle<float> face (k.square.getX() + inset, k.square.getY() + inset, fs, fs);
    steps.push_back ({ "face",
        gradient ({ c.x - 0.28f * fr, c.y - 0.36f * fr }, { c.x + 0.5f * fr, c.y + 0.6f * fr }, true, { { 0.0, juce::Colour (0xff3a3c42) }, { 0.45, juce::Colour (0xff131418) }, { 1.0, juce::Colour (0xff050607) } }),
        face });

    // A 1 px outline of the face reduced by 0.5 reaches out to the face's edge.
    steps.push_back ({ "face outline", juce::Colour (0x73000000), face.reduced (0.5f).expanded (0.5f) });

    // As with the rim highlight, this step is absent when its radius would be zero or less.
    if (fr - 1.6f > 0.0f)
        steps.push_back ({ "face highlight", juce::Colour (0x0dffffff), highlightBounds (k, fr - 1.6f, 0.15f, 0.62f, 1.1f) });

    // A stepped knob's pointer starts 4.8 px from the centre, opaque and 2.8 thick. A continuous
    // knob's pointer starts at 0.18 r and is 2.4 thick. Both end at r − 4.5.
    steps.push_back (tick ("pointer",
        stepped ? juce::Colour (0xffffffff) : juce::Colour (0xf2ffffff),
        k,
        k.valueAngle,
        stepped ? 4.8f : 0.18f * r,
        r - 4.5f,
        stepped ? 2.8f : 2.4f));

    // The hub discs have fixed radii whatever the knob's size: the tint is wider than the hub and
    // the dot narrower.
    steps.push_back ({ "hub", juce::Colour (0xff101114), disc (c, 4.8f) });
    steps.push_back ({ "hub tint", fillColour.withAlpha ((juce::uint8) 0x29), disc (c, 5.208f) });
    steps.push_back ({ "hub dot", fillColour.withAlpha ((juce::uint8) 0xeb), disc (c, 2.976f) });
    return steps;
}

std::vector<RecordingContext::Fill> record (juce::LookAndFeel_V4& lookAndFeel, juce::Slider& slider, juce::Rectangle<int> area, float pos)
{
    // A fresh context holds only the fills of this one knob; they are copied out in the return.
    RecordingContext context;
    juce::Graphics g (context);
    lookAndFeel.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), pos, KnobImages::startAngle, KnobImages::endAngle, slider);
    return context.fills;
}

void expectSteps (const std::vector<RecordingContext::Fill>& recorded, const std::vector<Step>& expected, const juce::String& context)
{
    // When the sizes differ, the step indices no longer pair up, so the comparison ends here after
    // the listing.
    ASSERT_EQ (recorded.size(), expected.size()) << context << "\n"
                                                 << [&]
    {
        // The two lists side by side, to find the step that went missing or came extra.
        juce::String listing;
        for (size_t i = 0; i < juce::jmax (recorded.size(), expected.size()); ++i)
            listing << (i < recorded.size() ? (recorded[i].fill.isGradient() ? juce::String ("gradient") : recorded[i].fill.colour.toDisplayString (true)) : juce::String ("-"))
                    << " | " << (i < expected.size() ? expected[i].name : juce::String ("-")) << "\n";
        return listing;
    }();
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto where = context + ", " + expected[i].name;
        expectSameFill (recorded[i].fill, expected[i].fill, where);

        // Only the bounding edges of each path are compared, within 1e-3, not the path's shape.
        const auto bounds = recorded[i].path.getBounds();
        const auto& e = expected[i].bounds;
        EXPECT_NEAR (bounds.getX(), e.getX(), tolerance) << where;
        EXPECT_NEAR (bounds.getY(), e.getY(), tolerance) << where;
        EXPECT_NEAR (bounds.getRight(), e.getRight(), tolerance) << where;
        EXPECT_NEAR (bounds.getBottom(), e.getBottom(), tolerance) << where;
    }
}
} // namespace KnobSteps
