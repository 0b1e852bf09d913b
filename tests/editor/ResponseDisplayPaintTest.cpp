#include "editor/KestrovaResponseDisplay.h"
#include "engine/ProcessorTestSupport.h"
#include "kit/DrumlacePalette.h"
#include "support/RecordingContext.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

using KestrovaGUI::ResponseDisplay;
using ProcessorTestSupport::setParameter;

namespace
{
// At the window's size: the plot is 450 × 140 at (10, 18), so B = 158 and Y100 = 158 - 140 / 3.
constexpr float kB = 158.0f;
constexpr float kY100 = 158.0f - 140.0f / 3.0f;

float xOf (double hz) { return 10.0f + (float) ((std::log10 (hz) - 1.30103) / 3.0 * 450.0); }
float yOf (double percent) { return kB - (float) (percent / 300.0 * 140.0); }

// One recorded fill: its colour and the bounds of its shape.
struct Step
{
    const char* name;
    juce::uint32 argb;
    juce::Rectangle<float> bounds;
};

void expectSteps (const std::vector<RecordingContext::Fill>& fills, const std::vector<Step>& steps, const char* context)
{
    ASSERT_EQ (fills.size(), steps.size()) << context;

    for (size_t i = 0; i < steps.size(); ++i)
    {
        const auto bounds = fills[i].path.getBounds();
        const auto& expected = steps[i].bounds;
        EXPECT_EQ (fills[i].fill.colour.getARGB(), steps[i].argb) << context << ": " << steps[i].name;
        EXPECT_NEAR (bounds.getX(), expected.getX(), 0.02f) << context << ": " << steps[i].name;
        EXPECT_NEAR (bounds.getY(), expected.getY(), 0.02f) << context << ": " << steps[i].name;
        EXPECT_NEAR (bounds.getRight(), expected.getRight(), 0.02f) << context << ": " << steps[i].name;
        EXPECT_NEAR (bounds.getBottom(), expected.getBottom(), 0.02f) << context << ": " << steps[i].name;
    }
}

// The frame, the three decade lines and the 100 % line start every paint.
std::vector<Step> frameAndGrid()
{
    return {
        { "panel", 0xff101010, { 0, 0, 470, 176 } },
        { "outline", 0xa6262626, { 0, 0, 470, 176 } },
        { "100 Hz", 0x73262626, { 115, 18, 1, 140 } },
        { "1 kHz", 0x73262626, { 265, 18, 1, 140 } },
        { "10 kHz", 0x73262626, { 415, 18, 1, 140 } },
        { "100 % line", 0x8c6e6e6c, { 10, 111, 450, 1 } },
    };
}

std::vector<Step> operator+ (std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

std::vector<juce::Point<float>> vertices (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;

    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ it.x1, it.y1 });

    return points;
}

// Glyphs drawn in one colour, in drawing order.
std::vector<RecordingContext::Glyph> glyphsIn (const RecordingContext& context, juce::uint32 argb)
{
    std::vector<RecordingContext::Glyph> found;

    for (const auto& glyph : context.glyphs)
        if (glyph.fill.colour.getARGB() == argb)
            found.push_back (glyph);

    return found;
}

constexpr juce::uint32 kBandLabelColour = 0xcca6a6a2;

// Every band at 200 % with Perspective at 200 % asks for 400 %: the law caps it at 300 %.
constexpr ProcessorTestSupport::WidthSetting kCapped { 200.0f, 200.0f, 200.0f, 200.0f, 0.0f, 0.0f };

class ResponseDisplayPaint : public testing::Test
{
protected:
    ResponseDisplayPaint() { display.setSize (470, 176); }

    RecordingContext record()
    {
        RecordingContext context;
        juce::Graphics g (context);
        display.paint (g);
        EXPECT_EQ (context.savedStates(), 0u);
        return context;
    }

    TheKestrovaAudioProcessor processor;
    ResponseDisplay display { processor };
};
} // namespace

TEST (ResponseDisplayPlot, GeometryFollowsTheComponentSize)
{
    const ResponseDisplay::Plot plot (470, 176);
    EXPECT_EQ (plot.plotWidth, 450.0f);
    EXPECT_EQ (plot.plotHeight, 140.0f);
    EXPECT_EQ (plot.bottom, 158.0f);
    EXPECT_EQ (plot.right, 460.0f);
    EXPECT_NEAR (plot.y100, 111.33f, 0.005f);

    // Frequencies and widths outside the axes stay on the plot's edges.
    EXPECT_NEAR (plot.xOf (20.0), 10.0f, 1e-3f);
    EXPECT_EQ (plot.xOf (5.0), plot.xOf (20.0));
    EXPECT_NEAR (plot.xOf (20000.0), 460.0f, 1e-3f);
    EXPECT_EQ (plot.xOf (96000.0), plot.xOf (20000.0));
    EXPECT_NEAR (plot.xOf (1000.0), 264.85f, 0.005f);
    EXPECT_EQ (plot.yOf (0.0), 158.0f);
    EXPECT_EQ (plot.yOf (-20.0), 158.0f);
    EXPECT_EQ (plot.yOf (300.0), 18.0f);
    EXPECT_EQ (plot.yOf (450.0), 18.0f);

    // Too small for a plot: nothing goes negative.
    const ResponseDisplay::Plot tiny (12, 30);
    EXPECT_EQ (tiny.plotWidth, 0.0f);
    EXPECT_EQ (tiny.plotHeight, 0.0f);
    EXPECT_EQ (tiny.bottom, 18.0f);
}

TEST_F (ResponseDisplayPaint, DefaultsDrawEveryStepInOrder)
{
    const auto context = record();

    const float xLowMid = xOf (300.0), xMidHigh = xOf (3000.0);
    expectSteps (context.fills,
        frameAndGrid()
            + std::vector<Step> {
                // All widths at 100 %: the blue area has no height.
                { "blue area", 0x123d7ce0, { 10, kY100, 450, 0 } },
                { "low/mid marker", 0x996e6e6c, { xLowMid - 0.5f, 18, 1, 140 } },
                { "mid/high marker", 0x996e6e6c, { xMidHigh - 0.5f, 18, 1, 140 } },
                { "blue line", 0x993d7ce0, { 10, kY100 - 0.75f, 450, 1.5f } },
                { "pink curve", 0xffffe0ff, { 9.3f, kY100 - 0.7f, 451.4f, 1.4f } },
            },
        "defaults");

    // Dashes of 4 with gaps of 4 from the top: 18 of them down to B.
    int dashes = 0;

    for (juce::Path::Iterator it (context.fills[7].path); it.next();)
        dashes += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;

    EXPECT_EQ (dashes, 18);

    const auto percent = glyphsIn (context, 0xcc6e6e6c);
    ASSERT_EQ (percent.size(), 4u);
    EXPECT_NEAR (percent.front().origin.x, 13.0f, 0.5f);
    EXPECT_EQ (percent.front().font.getHeight(), 9.0f);
    EXPECT_TRUE (juce::Range<float> (kY100 - 13.0f, kY100 - 1.0f).contains (percent.front().origin.y));

    // "100", "1k" and "10k" under their decade lines.
    const auto decades = glyphsIn (context, 0xff6e6e6c);
    ASSERT_EQ (decades.size(), 8u);
    const float centres[] = { 114.85f, 114.85f, 114.85f, 264.85f, 264.85f, 414.85f, 414.85f, 414.85f };

    for (size_t i = 0; i < decades.size(); ++i)
    {
        EXPECT_NEAR (decades[i].origin.x, centres[i], 10.0f) << i;
        EXPECT_TRUE (juce::Range<float> (kB + 3.0f, kB + 16.0f).contains (decades[i].origin.y)) << i;
    }

    const auto labels = glyphsIn (context, kBandLabelColour);
    ASSERT_EQ (labels.size(), 10u);
    EXPECT_NEAR (labels.front().font.getHeight(), 8.5f, 1e-4f);
    EXPECT_NEAR (labels.front().font.getExtraKerningFactor(), 0.14f, 1e-6f);
}

// The blue step rises and falls at the crossovers; the pink curve is what the
// processor applies, so it lies on the bottom with Mono on and along the top
// where the width law caps every band at 300 %.
TEST_F (ResponseDisplayPaint, BlueStepShowsTheSetWidthsAndPinkTheAppliedOnes)
{
    struct Case
    {
        const char* name;
        ProcessorTestSupport::WidthSetting setting;
        float pinkY;
    };

    const Case cases[] = {
        { "mono", { 0.0f, 200.0f, 50.0f, 100.0f, 50.0f, 1.0f }, kB },
        { "capped", kCapped, 18.0f },
    };

    for (const auto& c : cases)
    {
        ProcessorTestSupport::setWidths (processor, c.setting);
        const auto& set = c.setting;
        const auto context = record();
        ASSERT_EQ (context.fills.size(), 11u) << c.name;

        const float xL = xOf (300.0), xH = xOf (3000.0);
        const std::vector<juce::Point<float>> area {
            { 10, yOf (set.low) }, { xL, yOf (set.low) }, { xL, yOf (set.mid) }, { xH, yOf (set.mid) }, { xH, yOf (set.high) }, { 460, yOf (set.high) }, { 460, kY100 }, { 10, kY100 }
        };
        const auto drawn = vertices (context.fills[6].path);
        ASSERT_EQ (drawn.size(), area.size()) << c.name;

        for (size_t i = 0; i < area.size(); ++i)
            EXPECT_LT (drawn[i].getDistanceFrom (area[i]), 0.01f) << c.name << ", vertex " << i;

        const auto pink = context.fills[10].path.getBounds();
        EXPECT_NEAR (pink.getCentreY(), c.pinkY, 0.01f) << c.name;
        EXPECT_NEAR (pink.getHeight(), 1.4f, 0.01f) << c.name;
    }
}

TEST_F (ResponseDisplayPaint, CrossoversOnOneFrequencyShareASolidMarker)
{
    setParameter (processor, "crossoverLowMid", 1000.0f);
    setParameter (processor, "crossoverMidHigh", 1000.0f);
    const auto context = record();

    // x of 1000 Hz is 264.85, rounded to 265 and moved to the pixel's centre.
    expectSteps (context.fills,
        frameAndGrid()
            + std::vector<Step> {
                { "blue area", 0x123d7ce0, { 10, kY100, 450, 0 } },
                { "marker", 0xf2a6a6a2, { 264.7f, 18, 1.6f, 140 } },
                { "top cap", 0xf2a6a6a2, { 262.5f, 18, 6, 1.6f } },
                { "bottom cap", 0xf2a6a6a2, { 262.5f, kB - 1.6f, 6, 1.6f } },
                { "blue line", 0x993d7ce0, { 10, kY100 - 0.75f, 450, 1.5f } },
                { "pink curve", 0xffffe0ff, { 9.3f, kY100 - 0.7f, 451.4f, 1.4f } },
            },
        "crossovers at 1 kHz");

    // No room for "MID": only "LOW" and "HIGH", either side of the marker.
    const auto labels = glyphsIn (context, kBandLabelColour);
    ASSERT_EQ (labels.size(), 7u);

    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ (labels[i].origin.x < 264.85f, i < 3) << i;
}

TEST_F (ResponseDisplayPaint, BandLabelsNeedThirtyFourPixels)
{
    struct Case
    {
        int width;
        float lowMidHz, midHighHz;
        bool low, mid, high;
    };

    // On the 450 px plot a band needs a frequency ratio of 10^(34 × 3 / 450) = 1.685.
    const Case cases[] = {
        { 470, 300.0f, 3000.0f, true, true, true },
        { 470, 1000.0f, 1680.0f, true, false, true },
        { 470, 1000.0f, 1700.0f, true, true, true },
        { 470, 300.0f, 12000.0f, true, true, false },
        { 470, 300.0f, 11800.0f, true, true, true },
        // A narrow display: the low band from 20 to 60 Hz is only 20.7 px wide.
        { 150, 60.0f, 3000.0f, false, true, true },
    };

    for (const auto& c : cases)
    {
        display.setSize (c.width, 176);
        setParameter (processor, "crossoverLowMid", c.lowMidHz);
        setParameter (processor, "crossoverMidHigh", c.midHighHz);

        const ResponseDisplay::Plot plot (c.width, 176);
        const float xL = plot.xOf (c.lowMidHz), xH = plot.xOf (c.midHighHz);
        int low = 0, mid = 0, high = 0;

        for (const auto& glyph : glyphsIn (record(), kBandLabelColour))
            ++(glyph.origin.x < xL ? low : glyph.origin.x < xH ? mid
                                                               : high);

        const auto context = juce::String (c.width) + " px, " + juce::String (c.lowMidHz) + " / " + juce::String (c.midHighHz) + " Hz";
        EXPECT_EQ (low, c.low ? 3 : 0) << context;
        EXPECT_EQ (mid, c.mid ? 3 : 0) << context;
        EXPECT_EQ (high, c.high ? 4 : 0) << context;
    }
}

// The plot's clip: the capped curve runs along the top edge, so the upper
// half of its stroke is cut away, while the band labels above stay.
TEST_F (ResponseDisplayPaint, CurveIsClippedToThePlot)
{
    ProcessorTestSupport::setWidths (processor, kCapped);

    const auto image = TestImages::paint (display);
    TestImages::save (image, "response-display-capped");

    const auto pink = VantrellGUIPalette::brandPink;
    EXPECT_LT (TestImages::distance (image.getPixelAt (200, 18), pink), 120);
    EXPECT_GT (TestImages::distance (image.getPixelAt (200, 17), pink), 200);
    EXPECT_EQ (image.getPixelAt (200, 30), DrumlacePalette::backgroundPanel);
}
