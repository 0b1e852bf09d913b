/*
 * Checks the rotary knob drawing of DrumlaceLookAndFeel by rendering a juce::Slider into images
 * and probing the brightest red near points at a given distance and angle from the knob centre.
 * One look-and-feel and one slider are shared by each test. Each test first sets the slider's
 * range and interval with KnobImages::setUp, because the step count taken from them decides
 * between ticks at eleven equal gaps and one tick at each step. Geometry from
 * DrumlaceKnobGeometry::make is checked directly. The last test compares a recorded sequence of
 * drawing steps with one built from KnobSteps.
 */
#include "kit/DrumlaceLookAndFeel.h"
#include "kit/DrumlacePalette.h"
#include "support/KnobImages.h"
#include "support/KnobSteps.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace
{
using KnobImages::brightestRedAround;
using KnobImages::endAngle;
using KnobImages::startAngle;

// Angular span of the whole travel; every probe angle below is startAngle plus a fraction of it.
constexpr float range = endAngle - startAngle;
// A 120 × 120 knob area at (10, 10) in a 140 × 140 image: r = 54, centre (70, 70).
const juce::Rectangle<int> knobArea (10, 10, 120, 120);
const juce::Point<float> centre (70.0f, 70.0f);
// Probe distances below are offsets from this radius, e.g. radius + 5 = 59 px from the centre for
// a continuous tick.
constexpr float radius = 54.0f;

class DrumlaceKnob : public testing::Test
{
protected:
    // Renders the slider at the given proportion of travel into a 140 × 140 image over knobArea;
    // pos 0 lies at startAngle and 1 at endAngle, as the probes at startAngle + pos × range show.
    juce::Image drawKnob (float pos)
    {
        return KnobImages::draw (lookAndFeel, slider, knobArea, 140, 140, pos);
    }

    // Turns a distance from the knob centre and an angle into a point and returns the brightest
    // red channel around it, so the thresholds below compare red levels from 0 to 255 rather than
    // exact pixels.
    int redAt (const juce::Image& image, float distance, float angle)
    {
        return brightestRedAround (image, KnobImages::at (centre, distance, angle));
    }

    // Angle of tick i when the travel is cut into gaps equal parts: tickAngle (2, 4) = startAngle
    // + 0.5 × range; i runs from 0 to gaps inclusive, giving gaps + 1 ticks.
    float tickAngle (int i, int gaps) { return startAngle + ((float) i / (float) gaps) * range; }

    DrumlaceLookAndFeel lookAndFeel;
    juce::Slider slider;
};
} // namespace

TEST_F (DrumlaceKnob, ContinuousKnobHasTwelveEqualTicksValueArcAndLongPointer)
{
    KnobImages::setUp (slider, 0.0, 1.0, 0.0);
    const auto image = drawKnob (0.5f);
    TestImages::save (image, "knob-continuous-050");

    // A continuous knob has 11 gaps, so i runs 0..11 over twelve ticks.
    for (int i = 0; i <= 11; ++i)
    {
        // Ticks run from r + 2.5 to r + 6 and never reach the stepped length.
        EXPECT_GT (redAt (image, radius + 5.0f, tickAngle (i, 11)), 0x10) << "tick " << i;
        EXPECT_EQ (redAt (image, radius + 8.5f, tickAngle (i, 11)), 0) << "tick " << i;
        // range / 22 is half of one of the 11 gaps, so this probe lands midway between tick i and
        // the next.
        EXPECT_EQ (redAt (image, radius + 5.0f, tickAngle (i, 11) + range / 22.0f), 0) << "gap after " << i;
    }

    // The value arc covers the track up to the value; past it only the dim track shows.
    EXPECT_GT (redAt (image, radius + 1.3f, startAngle + 0.25f * range), 0x50);
    // At value 0.5 the arc stops at the midpoint, so a quarter of the way along lies on it and
    // three quarters does not.
    EXPECT_LT (redAt (image, radius + 1.3f, startAngle + 0.75f * range), 0x20);

    // The pointer starts at 0.18 r, outside the hub, and ends 4.5 px inside the edge.
    const auto valueAngle = startAngle + 0.5f * range;
    // The pointer runs from 0.18 × 54 ≈ 9.7 px to 54 − 4.5 = 49.5 px, so 30 px and 10.7 px lie on
    // it, 7.5 px falls short of its start and 51.5 px lies past its end.
    EXPECT_GT (redAt (image, 30.0f, valueAngle), 0xe0);
    EXPECT_GT (redAt (image, 0.18f * radius + 1.0f, valueAngle), 0xe0);
    EXPECT_LT (redAt (image, 7.5f, valueAngle), 0x60);
    EXPECT_LT (redAt (image, radius - 2.5f, valueAngle), 0x60);
}

TEST_F (DrumlaceKnob, FourStepsShowFiveLongTicksWithTheNearestLit)
{
    // Range 0..4 with interval 1 gives four steps, so five ticks sit at each quarter of the
    // travel.
    KnobImages::setUp (slider, 0.0, 4.0, 1.0);

    const struct
    {
        float pos;
        // Expected lit tick, the step nearest pos: pos × 4 rounded, so 0.375 → 1.5 → 2 and 0.3 →
        // 1.2 → 1.
        int lit;
    } cases[] = { { 0.5f, 2 }, { 0.375f, 2 }, { 0.3f, 1 }, { 0.0f, 0 }, { 1.0f, 4 } };

    for (const auto& c : cases)
    {
        const auto image = drawKnob (c.pos);
        // File name from the position in thousandths, e.g. 0.375 gives knob-stepped-375.
        TestImages::save (image, "knob-stepped-" + juce::String (juce::roundToInt (c.pos * 1000)));

        for (int i = 0; i <= 4; ++i)
        {
            // Lit: the fill colour at 0xf2; the others textMuted at 0xb2, thinner.
            const auto tick = redAt (image, radius + 8.0f, tickAngle (i, 4));
            // Only the lit tick passes 0x68; the others must stay below it yet above 0x20, so they
            // are still drawn.
            EXPECT_EQ (tick > 0x68, i == c.lit) << "pos " << c.pos << " tick " << i << " red " << tick;
            EXPECT_GT (tick, 0x20) << "pos " << c.pos << " tick " << i;
            // range / 8 is half of one of the four gaps, so the point midway between neighbouring
            // ticks must be empty.
            EXPECT_EQ (redAt (image, radius + 8.0f, tickAngle (i, 4) + range / 8.0f), 0) << "gap after " << i;
        }

        // No value arc (probed clear of the rim highlight, which lies along 0.69π to 1.01π),
        // and a pointer from the hub's edge.
        EXPECT_LT (redAt (image, radius + 1.3f, startAngle + 0.3f * range), 0x20) << c.pos;
        EXPECT_LT (redAt (image, radius + 1.3f, startAngle + 0.98f * range), 0x20) << c.pos;
        // At 7 px out along the value angle the stepped pointer is already bright, whereas the
        // continuous one is still dim at 7.5 px.
        EXPECT_GT (redAt (image, 7.0f, startAngle + c.pos * range), 0xe0) << c.pos;
    }
}

TEST_F (DrumlaceKnob, StepCountDecidesTheSteppedLook)
{
    KnobImages::setUp (slider, 0.0, 1.0, 0.0);
    // Plain 0..1 knob with no interval, drawn once as the image every case without steps must
    // match.
    const auto continuous = drawKnob (0.6f);

    const struct
    {
        const char* name;
        double maximum, interval;
        bool stepped;
        // Expected gaps: the step count maximum / interval rounded to the nearest whole number
        // when stepped, 11 otherwise. The cases put the limit between five and six steps; a zero
        // interval and a 0.01 one give no steps.
        int tickGaps;
    } cases[] = {
        { "continuous", 1.0, 0.0, false, 11 },
        { "four steps", 4.0, 1.0, true, 4 },
        { "six steps", 6.0, 1.0, false, 11 },
        { "hundredths", 1.0, 0.01, false, 11 },
        { "0.4 rounds to no step", 0.4, 1.0, false, 11 },
        { "5.4 rounds to five", 5.4, 1.0, true, 5 },
        { "5.5 rounds to six", 5.5, 1.0, false, 11 },
        { "one step", 1.0, 1.0, true, 1 },
    };

    for (const auto& c : cases)
    {
        KnobImages::setUp (slider, 0.0, c.maximum, c.interval);
        // Arguments are the area as x, y, width and height, then the position and the start and
        // end angles; the step count comes from the slider set up just above.
        const auto k = DrumlaceKnobGeometry::make (10, 10, 120, 120, 0.6f, startAngle, endAngle, slider);
        EXPECT_EQ (k.stepped, c.stepped) << c.name;
        EXPECT_EQ (k.tickGaps, c.tickGaps) << c.name;

        // The drawing depends on nothing else, so every knob without steps looks the same.
        if (! c.stepped)
        {
            EXPECT_TRUE (TestImages::samePixels (drawKnob (0.6f), continuous)) << c.name;
        }
    }
}

TEST_F (DrumlaceKnob, EndsOfTheTravel)
{
    KnobImages::setUp (slider, 0.0, 1.0, 0.0);

    const auto atStart = drawKnob (0.0f);
    TestImages::save (atStart, "knob-continuous-000");
    // At 0 the arc is empty, so 30 % into the travel only the dim track shows, and the pointer
    // lies along startAngle.
    EXPECT_LT (redAt (atStart, radius + 1.3f, startAngle + 0.3f * range), 0x20);
    EXPECT_GT (redAt (atStart, 30.0f, startAngle), 0xe0);

    const auto atEnd = drawKnob (1.0f);
    TestImages::save (atEnd, "knob-continuous-100");
    // At 1 the arc covers the whole track, checked near the start, at the middle and close to the
    // end.
    for (const auto share : { 0.3f, 0.5f, 0.95f })
        EXPECT_GT (redAt (atEnd, radius + 1.3f, startAngle + share * range), 0x50) << share;
    EXPECT_GT (redAt (atEnd, 30.0f, endAngle), 0xe0);
}

TEST_F (DrumlaceKnob, TinyAreaKeepsTicksAndFixedHub)
{
    // A 12 × 12 area leaves no knob: r = 0, centre (26, 26) in a 52 × 52 image.
    const juce::Point<float> tinyCentre (26.0f, 26.0f);
    auto drawTiny = [&]
    {
        // A 12 × 12 area inside a 52 × 52 image at mid travel, using whatever range the slider
        // currently has.
        return KnobImages::draw (lookAndFeel, slider, { 20, 20, 12, 12 }, 52, 52, 0.5f);
    };

    KnobImages::setUp (slider, 0.0, 4.0, 1.0);
    const auto stepped = drawTiny();
    TestImages::save (stepped, "knob-tiny-stepped");
    // Stepped ticks reach 8.5 px past a zero radius, so 7.5 px out at startAngle still finds one.
    EXPECT_GT (brightestRedAround (stepped, KnobImages::at (tinyCentre, 7.5f, startAngle)), 0x20);

    KnobImages::setUp (slider, 0.0, 1.0, 0.0);
    const auto continuous = drawTiny();
    TestImages::save (continuous, "knob-tiny-continuous");
    // Continuous ticks end 6 px out, so 8.5 px at the same angle must be empty.
    EXPECT_EQ (brightestRedAround (continuous, KnobImages::at (tinyCentre, 8.5f, startAngle)), 0);

    for (const auto* image : { &stepped, &continuous })
    {
        // Hub: the dot (radius 2.976) over the dark disc (radius 4.8), same size as ever.
        EXPECT_GT (image->getPixelAt (25, 25).getRed(), 0x70);
        // (22, 25) lies about 3.5 px left of the centre, between the dot's edge and the disc's
        // edge, so it is dark but not black.
        EXPECT_LT (image->getPixelAt (22, 25).getRed(), 0x30);
        EXPECT_GT (image->getPixelAt (22, 25).getRed(), 0x10);
        // About 10 px straight above the centre, beyond the 8.5 px reach of the longest ticks,
        // nothing is drawn.
        EXPECT_EQ (image->getPixelAt (26, 16).getRed(), 0);
    }

    const auto k = DrumlaceKnobGeometry::make (20, 20, 12, 12, 0.5f, startAngle, endAngle, slider);
    EXPECT_EQ (k.radius, 0.0f);
    // The centre is still the middle of the area, (20 + 6, 20 + 6), with a radius of zero.
    EXPECT_EQ (k.centre, tinyCentre);
}

TEST_F (DrumlaceKnob, WideAreaCentresTheKnob)
{
    KnobImages::setUp (slider, 0.0, 1.0, 0.0);
    const auto image = KnobImages::draw (lookAndFeel, slider, { 0, 0, 200, 100 }, 200, 100, 0.5f);
    TestImages::save (image, "knob-wide");

    const auto k = DrumlaceKnobGeometry::make (0, 0, 200, 100, 0.5f, startAngle, endAngle, slider);
    // Numbers for the wide area: side 100 − 12 = 88 and x = (200 − 88) / 2 = 56, so the knob is
    // centred horizontally with a 6 px margin top and bottom.
    EXPECT_EQ (k.square, juce::Rectangle<float> (56.0f, 6.0f, 88.0f, 88.0f));

    // Within the opaque hub disc (radius 4.8) everything is concentric, so mirrored about x = 100.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (image.getPixelAt (99 - i, 50), image.getPixelAt (100 + i, 50)) << i;
    // 30 px straight above the centre is bright, so the pointer at position 0.5 points straight
    // up.
    EXPECT_GT (image.getPixelAt (100, 20).getRed(), 0xe0);
}

TEST_F (DrumlaceKnob, SlidersOwnFillColourTintsLitTickAndHubOnly)
{
    KnobImages::setUp (slider, 0.0, 4.0, 1.0);
    const auto plainStepped = drawKnob (0.5f);
    KnobImages::setUp (slider, 0.0, 1.0, 0.0);
    const auto plainContinuous = drawKnob (0.5f);

    juce::Component parent;
    parent.addAndMakeVisible (slider);
    parent.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    // A fill colour set on a parent component leaves the drawing unchanged; only the slider's own
    // colour counts.
    EXPECT_TRUE (TestImages::samePixels (drawKnob (0.5f), plainContinuous));

    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    const auto tinted = drawKnob (0.5f);
    TestImages::save (tinted, "knob-continuous-red-fill");
    const auto arcPoint = KnobImages::at (centre, radius + 1.3f, startAngle + 0.25f * range);
    // The value arc keeps the kit's colour even when the slider has its own fill colour.
    EXPECT_EQ (tinted.getPixelAt ((int) arcPoint.x, (int) arcPoint.y),
        plainContinuous.getPixelAt ((int) arcPoint.x, (int) arcPoint.y));
    // (69, 69) is next to the centre, inside the hub dot, which does take the slider's red.
    const auto hub = tinted.getPixelAt (69, 69);
    EXPECT_GT (hub.getRed(), 0xd0);
    EXPECT_LT (hub.getGreen(), 0x20);

    KnobImages::setUp (slider, 0.0, 4.0, 1.0);
    const auto tintedStepped = drawKnob (0.5f);
    TestImages::save (tintedStepped, "knob-stepped-red-fill");
    // tickAngle (2, 4) is the lit tick at position 0.5 and should turn red; tick 0 must match the
    // untinted drawing exactly.
    const auto litTick = KnobImages::at (centre, radius + 5.5f, tickAngle (2, 4));
    EXPECT_GT (tintedStepped.getPixelAt ((int) litTick.x, (int) litTick.y).getRed(), 0xc0);
    EXPECT_LT (tintedStepped.getPixelAt ((int) litTick.x, (int) litTick.y).getGreen(), 0x20);
    const auto otherTick = KnobImages::at (centre, radius + 5.5f, tickAngle (0, 4));
    EXPECT_LE (TestImages::distance (tintedStepped.getPixelAt ((int) otherTick.x, (int) otherTick.y),
                   plainStepped.getPixelAt ((int) otherTick.x, (int) otherTick.y)),
        0);
}

TEST_F (DrumlaceKnob, EveryStepInOrderWithItsShapeAndColour)
{
    const auto neutral = DrumlacePalette::knobNeutral;
    const auto none = juce::Colours::transparentBlack;

    const struct
    {
        const char* name;
        double maximum, interval;
        float pos;
        juce::Colour sliderFill, valueArc; // transparent: left as the kit sets it
        juce::Rectangle<int> area;
        // lit is an index into the expected ticks, from 0 to gaps.
        int gaps, lit; // lit -1: continuous
    } cases[] = {
        { "continuous at the middle", 1.0, 0.0, 0.5f, none, none, knobArea, 11, -1 },
        { "continuous near the start", 1.0, 0.0, 0.2f, none, none, knobArea, 11, -1 },
        { "continuous in a wide area", 1.0, 0.0, 0.8f, none, none, { 0, 0, 200, 100 }, 11, -1 },
        { "four steps at 0.375", 4.0, 1.0, 0.375f, none, none, knobArea, 4, 2 },
        { "one step at the end", 1.0, 1.0, 1.0f, none, none, knobArea, 1, 1 },
        { "slider's own fill colour", 4.0, 1.0, 0.5f, juce::Colours::red, none, knobArea, 4, 2 },
        { "look-and-feel's arc colour", 1.0, 0.0, 0.6f, juce::Colours::red, juce::Colours::blue, knobArea, 11, -1 },
        { "continuous at the start", 1.0, 0.0, 0.0f, none, none, knobArea, 11, -1 },
        { "continuous in a 12 x 12 area", 1.0, 0.0, 0.3f, none, none, { 20, 20, 12, 12 }, 11, -1 },
        { "stepped in a 10 x 10 area", 4.0, 1.0, 0.5f, none, none, { 20, 20, 10, 10 }, 4, 2 },
    };

    for (const auto& c : cases)
    {
        KnobImages::setUp (slider, 0.0, c.maximum, c.interval);
        // The slider's own colour is cleared first so a red fill from an earlier case does not
        // carry into the next.
        slider.removeColour (juce::Slider::rotarySliderFillColourId);
        if (! c.sliderFill.isTransparent())
            slider.setColour (juce::Slider::rotarySliderFillColourId, c.sliderFill);
        // Assigned on every pass so a blue arc from one case does not linger; the expected fill
        // follows the same rule.
        lookAndFeel.valueArcColour = c.valueArc.isTransparent() ? neutral : c.valueArc;
        const auto fill = c.sliderFill.isTransparent() ? neutral : c.sliderFill;

        const KnobSteps::Knob knob (c.area, c.pos);
        const auto stepped = c.lit >= 0;
        std::vector<KnobSteps::Step> expected;
        // Ticks go first, from start to end, then the track steps; expectSteps compares this order
        // with what the look-and-feel recorded.
        for (int i = 0; i <= c.gaps; ++i)
        {
            const auto angle = tickAngle (i, c.gaps);
            // Continuous ticks end at + 6; stepped ticks reach + 8.5, the lit one in the fill
            // colour at alpha 0xf2.
            if (! stepped)
                expected.push_back (KnobSteps::tick ("tick", juce::Colour (0x8c6e6e6c), knob, angle, knob.r + 2.5f, knob.r + 6.0f, 1.0f));
            else if (i == c.lit)
                expected.push_back (KnobSteps::tick ("lit tick", fill.withAlpha ((juce::uint8) 0xf2), knob, angle, knob.r + 2.5f, knob.r + 8.5f, 2.2f));
            else
                expected.push_back (KnobSteps::tick ("step tick", juce::Colour (0xb26e6e6c), knob, angle, knob.r + 2.5f, knob.r + 8.5f, 1.6f));
        }
        // The track steps depend on whether the knob is stepped, on the arc colour and on the fill
        // colour.
        for (auto& step : KnobSteps::fromTrack (knob, stepped, lookAndFeel.valueArcColour, fill))
            expected.push_back (step);

        KnobSteps::expectSteps (KnobSteps::record (lookAndFeel, slider, c.area, c.pos), expected, c.name);
    }
}
