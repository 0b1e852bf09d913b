/*
 * Checks that a level meter reports NaN and infinite samples by count and by first position, and
 * that a summary built from such levels prints "non-finite" where a dBFS figure would stand and
 * adds a warning. measure gives one whole buffer to a fresh meter with the buffer's channel count.
 */
#include "tools/LevelMeter.h"
#include "tools/RenderSummary.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
LevelMeter measure (const juce::AudioBuffer<float>& buffer)
{
    LevelMeter meter (buffer.getNumChannels());
    meter.add (buffer, buffer.getNumSamples());
    return meter;
}

// A level taken over NaN or infinity means nothing, and a NaN peak printed as -INF reads as
// silence: the summary names such samples instead of a level.
TEST (RenderSummary, NamesNonFiniteSamplesInsteadOfALevel)
{
    juce::AudioBuffer<float> clean (2, 1000);
    clean.clear();
    clean.setSample (0, 10, 0.5f);
    clean.setSample (1, 20, -0.25f);

    // broken starts as a copy of clean, so its first channel keeps the same finite peak. The
    // earliest bad sample is frame 300 of channel index 1, which describe prints as channel 2.
    auto broken = clean;
    broken.setSample (1, 300, std::numeric_limits<float>::quiet_NaN());
    broken.setSample (0, 700, std::numeric_limits<float>::infinity());
    broken.setSample (1, 700, -std::numeric_limits<float>::infinity());

    EXPECT_EQ (measure (broken).getNonFinite().describe(), "3 samples are NaN or infinite; the first is at frame 300 in channel 2");
    EXPECT_EQ (measure (clean).getNonFinite().total, 0);

    RenderSummary summary;
    summary.inputLevels = measure (clean).getLevels();
    summary.outputLevels = measure (broken).getLevels();
    const auto text = summary.toText();

    // For the left input column, a peak of 0.5 gives 20·log10(0.5) ≈ -6.02 dBFS. The RMS is
    // sqrt(0.25 / 1000) ≈ 0.0158, which is about -36.02 dBFS.
    EXPECT_TRUE (text.contains ("\nL        -6.02 dBFS      -36.02 dBFS     non-finite      non-finite\n")) << text;
    EXPECT_TRUE (text.contains ("Warning:      the output holds 3 samples that are NaN or infinite\n")) << text;
    EXPECT_FALSE (text.contains ("-INF")) << text;

    // With finite levels on both sides, neither a column nor a warning may say non-finite.
    summary.outputLevels = summary.inputLevels;
    EXPECT_FALSE (summary.toText().contains ("non-finite"));
}
} // namespace
