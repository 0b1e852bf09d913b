#include "engine/CorrelationMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Adds a block in which every left sample is `left` and every right one `right`.
void addConstantBlock (CorrelationMeter& meter, int numSamples, float left, float right)
{
    const std::vector<float> l ((size_t) numSamples, left);
    const std::vector<float> r ((size_t) numSamples, right);
    meter.accumulate (l.data(), r.data(), numSamples);
}
} // namespace

// After a fully correlated block, an opposite one: with a = the share by which
// the means move in that block, the reading is -a / (2 - a). A block of 30 ms
// moves them by 1 - 1/e, in one block or in several.
TEST (CorrelationMeter, SmoothsWithAThirtyMillisecondTimeConstantWhateverTheBlockSize)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        int blocks;
        int blockSize;
        double share;
    };

    const double oneTimeConstant = 1.0 - std::exp (-1.0);
    const Case cases[] = {
        { "30 ms at 48 kHz in one block", 48000.0, 1, 1440, oneTimeConstant },
        { "30 ms at 48 kHz in three blocks", 48000.0, 3, 480, oneTimeConstant },
        { "30 ms at 96 kHz in 45 blocks", 96000.0, 45, 64, oneTimeConstant },
        { "no sample rate: each block replaces the means", 0.0, 1, 100, 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CorrelationMeter meter;
        meter.sampleRate = c.sampleRate;

        for (int block = 0; block < c.blocks; ++block)
            addConstantBlock (meter, c.blockSize, 0.5f, 0.5f);

        EXPECT_EQ (meter.finishBlock(), 1.0);
        EXPECT_NEAR (meter.meanLL, 0.25 * c.share, 1e-12);

        double reading = 0.0;

        for (int block = 0; block < c.blocks; ++block)
        {
            addConstantBlock (meter, c.blockSize, 0.5f, -0.5f);
            reading = meter.finishBlock();
        }

        EXPECT_NEAR (reading, -c.share / (2.0 - c.share), 1e-12);
        EXPECT_EQ (meter.sumLL, 0.0);
        EXPECT_EQ (meter.sampleCount, 0.0);
    }
}

TEST (CorrelationMeter, ReadsOneOnlyWhileTheMeansAreBelowTheSilenceFloor)
{
    struct Case
    {
        float level;
        double expected;
    };

    // With no sample rate the means are the block's own: root = level².
    const Case cases[] = {
        { 3.0e-5f, 1.0 }, // root 0.9e-9
        { 3.2e-5f, -1.0 }, // root 1.024e-9
        { 0.0f, 1.0 },
    };

    for (const auto& c : cases)
    {
        CorrelationMeter meter;
        addConstantBlock (meter, 16, c.level, -c.level);
        EXPECT_NEAR (meter.finishBlock(), c.expected, 1e-9) << c.level;
    }
}
