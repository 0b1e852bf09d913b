#include "editor/KestrovaResponseDisplay.h"
#include "engine/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <complex>

using ProcessorTestSupport::setParameter;
using ProcessorTestSupport::setWidths;

namespace
{
using Complex = std::complex<double>;
using KestrovaGUI::ResponseDisplay;

// The curve's frequency at index i: 201 points over three decades from 20 Hz.
double curveFrequency (int i)
{
    return std::pow (10.0f, 1.30103f + 3.0f * (float) i / 200.0f);
}

// A second-order Butterworth section from the textbook bilinear design,
// evaluated on the unit circle straight from its transfer function.
Complex butterworth (bool highPass, double fc, double fs, double f)
{
    const double w0 = juce::MathConstants<double>::twoPi * fc / fs;
    const double alpha = std::sin (w0) / std::sqrt (2.0);
    const double c = std::cos (w0);
    const double b0 = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    const double b1 = highPass ? -(1.0 + c) : 1.0 - c;
    const Complex z = std::exp (Complex (0.0, juce::MathConstants<double>::twoPi * f / fs));
    return (b0 * z * z + b1 * z + b0) / ((1.0 + alpha) * z * z - 2.0 * c * z + (1.0 - alpha));
}

// The width the three bands add up to, with the low band through both halves of the upper split.
double expectedWidth (std::array<double, 3> widths, double lowMidHz, double midHighHz, double fs, double f)
{
    const auto lr4 = [&] (bool highPass, double fc)
    { return std::pow (butterworth (highPass, fc, fs, f), 2.0); };
    const auto low = lr4 (false, lowMidHz) * (lr4 (false, midHighHz) + lr4 (true, midHighHz));
    const auto mid = lr4 (true, lowMidHz) * lr4 (false, midHighHz);
    const auto high = lr4 (true, lowMidHz) * lr4 (true, midHighHz);
    return std::abs (widths[0] * low + widths[1] * mid + widths[2] * high);
}

class ResponseDisplayCurve : public testing::Test
{
protected:
    TheKestrovaAudioProcessor processor;
    ResponseDisplay display { processor };
};
} // namespace

// Equal weights make the bands sum to an allpass, so the curve is flat at the
// one width every band gets, whatever the output's correlation.
TEST_F (ResponseDisplayCurve, EqualBandsGiveAFlatCurveAtTheirWidth)
{
    struct Case
    {
        const char* name;
        ProcessorTestSupport::WidthSetting setting;
        double expected;
    };

    const Case cases[] = {
        { "defaults", { 100.0f, 100.0f, 100.0f, 100.0f, 50.0f, 0.0f }, 100.0 },
        { "mono", { 180.0f, 40.0f, 200.0f, 150.0f, 50.0f, 1.0f }, 0.0 },
        { "capped", { 200.0f, 200.0f, 200.0f, 200.0f, 0.0f, 0.0f }, 300.0 },
    };

    for (const auto& c : cases)
    {
        setWidths (processor, c.setting);

        for (const float correlation : { -1.0f, 0.0f, 0.4f, 1.0f })
        {
            processor.outputCorrelation.store (correlation);
            const auto curve = display.appliedWidthCurve();

            for (size_t i = 0; i < curve.size(); ++i)
                ASSERT_NEAR (curve[i], c.expected, 1e-9) << c.name << " at correlation " << correlation << ", point " << i;
        }
    }
}

// Different band widths, a Perspective scale and Integrity's pull-back at a
// correlation of 0.2: p = 1.2 and r = 0.4, so the low band is 60 %, the mid
// 180 - 80 × 0.4 × 0.6 = 160.8 % and the high 216 - 116 × 0.4 × 0.6 = 188.16 %.
TEST_F (ResponseDisplayCurve, CustomSettingFollowsTheCrossoverFilters)
{
    setWidths (processor, { 50.0f, 150.0f, 180.0f, 120.0f, 60.0f, 0.0f });
    setParameter (processor, "crossoverLowMid", 200.0f);
    setParameter (processor, "crossoverMidHigh", 5000.0f);
    // As a host does: the rate the processor reports, then prepareToPlay.
    processor.setRateAndBufferSizeDetails (44100.0, 512);
    processor.prepareToPlay (44100.0, 512);
    processor.outputCorrelation.store (0.2f);

    const auto curve = display.appliedWidthCurve();

    for (int i = 0; i < ResponseDisplay::kCurvePoints; ++i)
    {
        const auto expected = expectedWidth ({ 60.0, 160.8, 188.16 }, 200.0, 5000.0, 44100.0, curveFrequency (i));
        ASSERT_NEAR (curve[(size_t) i], expected, expected * 1e-5) << "point " << i;
    }

    // The ends approach the outer bands' own widths.
    EXPECT_NEAR (curve.front(), 60.0, 0.1);
    EXPECT_NEAR (curve.back(), 188.16, 1.0);
}

TEST_F (ResponseDisplayCurve, WithoutASampleRateTheCurveIsDrawnAt48k)
{
    setWidths (processor, { 20.0f, 100.0f, 200.0f, 100.0f, 0.0f, 0.0f });
    setParameter (processor, "crossoverMidHigh", 12000.0f);
    const std::array<double, 3> widths { 20.0, 100.0, 200.0 };

    // The curve at each rate differs plainly from the other near the top.
    for (const double rate : { 0.0, 96000.0 })
    {
        processor.setRateAndBufferSizeDetails (rate, 512);
        const auto drawnAt = rate > 0.0 ? rate : 48000.0;
        const auto otherRate = rate > 0.0 ? 48000.0 : 96000.0;
        const auto curve = display.appliedWidthCurve();
        double largestDifference = 0.0;

        for (int i = 0; i < ResponseDisplay::kCurvePoints; ++i)
        {
            const auto f = curveFrequency (i);
            ASSERT_NEAR (curve[(size_t) i], expectedWidth (widths, 300.0, 12000.0, drawnAt, f), 1e-4) << rate << " Hz, point " << i;
            largestDifference = std::max (largestDifference, std::abs (curve[(size_t) i] - expectedWidth (widths, 300.0, 12000.0, otherRate, f)));
        }

        EXPECT_GT (largestDifference, 1.0) << rate;
    }
}
