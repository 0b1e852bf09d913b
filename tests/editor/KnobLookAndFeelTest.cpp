/*
 * Paints a JUCE rotary slider through the Kestrova knob look-and-feel and checks the reference
 * tick, its clamping, stepped knobs, the value arc's colour and the pointer's angle. The fixture
 * gives every test an 86 × 119 slider over 0..200 at 100 with this look-and-feel set, and detaches
 * it again in TearDown. Most tests sample the painted image at a distance and angle from the
 * knob's centre. The last test instead compares the recorded drawing steps against an expected
 * list built with KnobSteps.
 */
#include "editor/KnobLookAndFeel.h"
#include "support/KnobImages.h"
#include "support/KnobSteps.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace
{
using KnobImages::brightestRedAround;
using KnobImages::endAngle;
using KnobImages::startAngle;

// Angular travel of the sweep; a value's angle is startAngle plus its share of the range times
// this.
constexpr float range = endAngle - startAngle;
// The Low knob's slider, 86 × 119 with no text box: r = 37, centre (43, 59.5).
const juce::Point<float> centre (43.0f, 59.5f);
constexpr float radius = 37.0f;
// Slider property holding the value the reference tick marks; with it absent no tick is drawn.
const juce::Identifier referenceKey ("kestrovaKnobReferenceValue");

class KnobLookAndFeel : public testing::Test
{
protected:
    void SetUp() override
    {
        // Range 0..200 with interval 0 makes the knob continuous; the stepped tests reset it to
        // 0..4 in steps of 1.
        KnobImages::setUp (slider, 0.0, 200.0, 0.0);
        slider.setValue (100.0, juce::dontSendNotification);
        slider.setSize (86, 119);
        slider.setLookAndFeel (&lookAndFeel);
    }

    void TearDown() override { slider.setLookAndFeel (nullptr); }

    // Painted the way the window paints it, through the slider's own paint.
    juce::Image paintSlider() { return TestImages::paint (slider); }

    // Brightest red near the point at this distance and angle from the knob centre; 0 means
    // nothing lit was drawn there.
    int redAt (const juce::Image& image, float distance, float angle)
    {
        return brightestRedAround (image, KnobImages::at (centre, distance, angle));
    }

    KestrovaGUI::KnobLookAndFeel lookAndFeel;
    juce::Slider slider;
};
} // namespace

TEST_F (KnobLookAndFeel, ArcAccentIsTheNeutralKnobColour)
{
    EXPECT_EQ (KestrovaGUI::KnobLookAndFeel::kArcAccent.getARGB(), 0xff8a8a87u);
}

TEST_F (KnobLookAndFeel, ReferenceTickOfTheDefaultSitsStraightAboveTheCentre)
{
    slider.getProperties().set (referenceKey, 100.0);
    const auto image = paintSlider();
    TestImages::save (image, "knob-laf-low-default");

    // The tick is a 1 px line from (43, 20) up to (43, 16.5): half of columns 42 and 43.
    for (const int y : { 17, 18, 19 })
    {
        EXPECT_GT (image.getPixelAt (42, y).getRed(), 0x10) << y;
        EXPECT_EQ (image.getPixelAt (42, y), image.getPixelAt (43, y)) << y;
    }
    // The pixel above the tick's top and column 41 beside it stay pure black, so the tick ends
    // where expected and is one pixel wide.
    EXPECT_EQ (image.getPixelAt (43, 15), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (41, 18), juce::Colours::black);

    // The pointer at the default points at the tick.
    EXPECT_GT (image.getPixelAt (43, 35).getRed(), 0xe0);
    EXPECT_GT (image.getPixelAt (42, 35).getRed(), 0xe0);

    // No tick ring: none of the kit's twelve continuous ticks is drawn.
    for (int i = 0; i <= 11; ++i)
        EXPECT_EQ (redAt (image, radius + 5.0f, startAngle + ((float) i / 11.0f) * range), 0) << i;
}

TEST_F (KnobLookAndFeel, ReferenceOutsideTheRangeIsClampedAndAbsentMeansNoTick)
{
    const struct
    {
        const char* name;
        juce::var reference;
        float tickAngle; // negative: no tick anywhere
    } cases[] = {
        { "above the range", 500.0, endAngle },
        { "below the range", -50.0, startAngle },
        { "in range", 50.0, startAngle + 0.25f * range },
        { "no property", juce::var(), -1.0f },
    };

    for (const auto& c : cases)
    {
        slider.getProperties().remove (referenceKey);
        if (! c.reference.isVoid())
            slider.getProperties().set (referenceKey, c.reference);
        const auto image = paintSlider();

        // The tick must be lit at exactly the expected angle; the −1 of the no-property case
        // matches none. E.g. 500 clamps to 200 and lands on endAngle, and 50 is a quarter of
        // 0..200.
        for (const auto angle : { startAngle, startAngle + 0.25f * range, startAngle + 0.5f * range, endAngle })
            EXPECT_EQ (redAt (image, radius + 5.0f, angle) > 0x10, angle == c.tickAngle) << c.name << " at " << angle;
    }
}

TEST_F (KnobLookAndFeel, SteppedKnobShowsTheReferenceTickButNoLitStep)
{
    KnobImages::setUp (slider, 0.0, 4.0, 1.0);
    slider.setValue (1.0, juce::dontSendNotification);
    slider.getProperties().set (referenceKey, 2.0);
    const auto image = paintSlider();
    TestImages::save (image, "knob-laf-stepped");

    // Reference 2 on 0..4 is half the travel, so the tick is at mid-sweep.
    EXPECT_GT (redAt (image, radius + 5.0f, startAngle + 0.5f * range), 0x10);
    // Radius + 7.5 lies beyond the tick's band, and nothing is lit there at any other step
    // position.
    for (const auto share : { 0.0f, 0.25f, 0.75f, 1.0f })
        EXPECT_EQ (redAt (image, radius + 7.5f, startAngle + share * range), 0) << share;

    // No value arc: the track between start and value stays dim.
    EXPECT_LT (redAt (image, radius + 1.3f, startAngle + 0.2f * range), 0x20);
    // The stepped pointer starts at the hub's edge.
    EXPECT_GT (redAt (image, 7.0f, startAngle + 0.25f * range), 0xe0);
}

TEST_F (KnobLookAndFeel, ValueArcStaysInTheAccentWhateverElseIsSet)
{
    // This point, at a quarter of the travel, lies on the arc between the start and the value at
    // half. A grey accent has red and blue about equal.
    const auto plain = paintSlider();
    const auto arcPoint = KnobImages::at (centre, radius + 1.3f, startAngle + 0.25f * range);
    const auto arc = plain.getPixelAt ((int) arcPoint.x, (int) arcPoint.y);
    EXPECT_GT (arc.getRed(), 0x50);
    EXPECT_NEAR (arc.getRed(), arc.getBlue(), 4);

    // Changing valueArcColour leaves the paint identical. The slider's fill colour tints only the
    // hub near (42, 59), while the arc pixel keeps its colour.
    lookAndFeel.valueArcColour = juce::Colours::red;
    EXPECT_TRUE (TestImages::samePixels (paintSlider(), plain));

    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    const auto tinted = paintSlider();
    TestImages::save (tinted, "knob-laf-red-fill");
    EXPECT_EQ (tinted.getPixelAt ((int) arcPoint.x, (int) arcPoint.y), arc);
    EXPECT_GT (tinted.getPixelAt (42, 59).getRed(), 0xd0);
    EXPECT_LT (tinted.getPixelAt (42, 59).getGreen(), 0x20);
}

TEST_F (KnobLookAndFeel, KnobsAtSeveralPositionsForAPersonToSee)
{
    slider.getProperties().set (referenceKey, 100.0);
    for (const auto value : { 0.0, 50.0, 150.0, 200.0 })
    {
        slider.setValue (value, juce::dontSendNotification);
        const auto image = paintSlider();
        TestImages::save (image, "knob-laf-low-" + juce::String ((int) value));
        // The pointer always points along the value's angle.
        EXPECT_GT (redAt (image, 20.0f, startAngle + (float) (value / 200.0) * range), 0xe0) << value;
    }
}

TEST_F (KnobLookAndFeel, EveryStepInOrderWithItsShapeAndColour)
{
    const auto neutral = juce::Colour (0xff8a8a87);
    const juce::Rectangle<int> area (0, 0, 86, 119);

    const struct
    {
        const char* name;
        double maximum, interval;
        float pos;
        juce::var reference;
        float referenceShare; // of the travel
        bool stepped;
        juce::Colour sliderFill, valueArc;
    } cases[] = {
        { "default of a width", 200.0, 0.0, 0.5f, 100.0, 0.5f, false, neutral, neutral },
        { "reference past the end", 200.0, 0.0, 0.1f, 500.0, 1.0f, false, neutral, neutral },
        { "reference before the start", 200.0, 0.0, 0.9f, -50.0, 0.0f, false, neutral, neutral },
        { "no reference", 200.0, 0.0, 0.3f, juce::var(), 0.0f, false, neutral, neutral },
        { "stepped with a reference", 4.0, 1.0, 0.25f, 2.0, 0.5f, true, neutral, neutral },
        { "stepped without a reference", 4.0, 1.0, 0.75f, juce::var(), 0.0f, true, neutral, neutral },
        { "other arc and fill colours", 200.0, 0.0, 0.7f, 100.0, 0.5f, false, juce::Colours::red, juce::Colours::blue },
    };

    for (const auto& c : cases)
    {
        KnobImages::setUp (slider, 0.0, c.maximum, c.interval);
        slider.getProperties().remove (referenceKey);
        if (! c.reference.isVoid())
            slider.getProperties().set (referenceKey, c.reference);
        slider.setColour (juce::Slider::rotarySliderFillColourId, c.sliderFill);
        lookAndFeel.valueArcColour = c.valueArc;

        // The knob's geometry comes from the area, and pos is the value's share of the travel.
        const KnobSteps::Knob knob (area, c.pos);
        std::vector<KnobSteps::Step> expected;
        if (! c.reference.isVoid())
            expected.push_back (KnobSteps::tick ("reference tick", juce::Colour (0x8c6e6e6c), knob, startAngle + c.referenceShare * range, knob.r + 2.5f, knob.r + 6.0f, 1.0f));
        // The value arc keeps the class's accent whatever the look-and-feel's arc colour is.
        for (auto& step : KnobSteps::fromTrack (knob, c.stepped, neutral, c.sliderFill))
            expected.push_back (step);

        // The recording captures drawing steps in order, so shapes and colours are compared
        // exactly, not as pixels.
        KnobSteps::expectSteps (KnobSteps::record (lookAndFeel, slider, area, c.pos), expected, c.name);
    }
}
