/*
 * Tests StreamedRender, which pulls input through a source callback, gives the OfflineRenderer
 * blocks of a fixed size and hands each processed block to a sink callback. The first test
 * compares the streamed output, block sizes, counters and levels with renderedAtOnce across
 * several piece sizes. The second test shows that a failing sink or source ends the render with
 * its message. A last test feeds a LevelMeter block by block and checks that non-finite frames are
 * counted from the start of the stream.
 */
#include "tools/StreamedRender.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr double kSampleRate = 48000.0;

juce::AudioBuffer<float> noise (int numChannels, int numFrames, float level)
{
    // The fixed seed makes every call of the same shape yield the same samples, so each case's
    // input can be reproduced.
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (numChannels, numFrames);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int n = 0; n < numFrames; ++n)
            buffer.setSample (channel, n, level * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

// Hands the input over in pieces of a fixed size, as a pipe hands over what it holds.
StreamedRender::Source inPieces (const juce::AudioBuffer<float>& input, int pieceSize, int& nextFrame)
{
    // The lambda holds input and nextFrame by reference, so both must outlive the StreamedRender
    // that keeps it. nextFrame carries the read position from one call to the next.
    return [&input, pieceSize, &nextFrame] (juce::AudioBuffer<float>& buffer, int startFrame, int numFrames)
    {
        // count is the least of the piece size, the room asked for and the input left. For
        // example, with pieces of 333 and 512 frames asked for at frame 9990 of 10000, count is
        // min(333, 512, 10) = 10. Once the input is used up, count is 0 and nothing is copied.
        const auto count = juce::jmin (pieceSize, numFrames, input.getNumSamples() - nextFrame);

        for (int channel = 0; channel < input.getNumChannels(); ++channel)
            buffer.copyFrom (channel, startFrame, input, channel, nextFrame, count);

        nextFrame += count;
        // An empty second member means no error; the failing source below puts its reason there
        // instead.
        return StreamedRender::Pulled { count, {} };
    };
}

// The processor's output for the input in blocks of blockSize, the whole input at hand.
juce::AudioBuffer<float> renderedAtOnce (juce::AudioBuffer<float> audio, int blockSize)
{
    OfflineRenderer renderer;
    EXPECT_EQ (renderer.prepare (audio.getNumChannels(), kSampleRate, blockSize), "");

    // The last block may be short: 10000 frames in blocks of 512 make 19 full blocks and one of
    // 272.
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        renderer.processBlock (audio, start, juce::jmin (blockSize, audio.getNumSamples() - start));

    return audio;
}

void expectSameLevels (const std::vector<RenderSummary::Levels>& levels, const juce::AudioBuffer<float>& audio)
{
    ASSERT_EQ ((int) levels.size(), audio.getNumChannels());

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        // Exact equality: the levels gathered block by block must match magnitude and RMS taken
        // over all frames at once.
        EXPECT_EQ (levels[(size_t) channel].peak, audio.getMagnitude (channel, 0, audio.getNumSamples()));
        EXPECT_EQ (levels[(size_t) channel].rms, audio.getRMSLevel (channel, 0, audio.getNumSamples()));
    }
}

// Whatever size of piece the input arrives in, the processor gets whole blocks, so the
// streamed output and its levels are those of the whole input rendered at once.
TEST (StreamedRender, GivesTheProcessorWholeBlocksWhateverTheInputArrivesIn)
{
    struct Case
    {
        int numChannels;
        int numFrames;
        int blockSize;
        int pieceSize;
    };

    // The piece sizes are smaller than a block, far larger than the input, a single frame and
    // exactly a block. The cases also cover an input that ends on a block's edge, mono with an
    // uneven block size, and empty input.
    const Case cases[] {
        { 2, 10000, 512, 333 },
        { 2, 10000, 512, 100000 },
        { 2, 10000, 64, 1 },
        { 2, 1024, 512, 512 }, // ends on a block's edge
        { 1, 5000, 300, 77 },
        { 2, 0, 512, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.numChannels) + " channels, " + juce::String (c.numFrames) + " frames, blocks of "
                      + juce::String (c.blockSize) + ", pieces of " + juce::String (c.pieceSize));
        const auto input = noise (c.numChannels, c.numFrames, 0.5f);
        const auto expected = renderedAtOnce (input, c.blockSize);

        OfflineRenderer renderer;
        ASSERT_EQ (renderer.prepare (c.numChannels, kSampleRate, c.blockSize), "");
        // The sink appends each block at writtenFrames, so written must hold the whole length.
        juce::AudioBuffer<float> written (c.numChannels, c.numFrames);
        int nextFrame = 0;
        int writtenFrames = 0;
        std::vector<int> blockSizes;

        StreamedRender render (renderer, c.numChannels, c.blockSize, inPieces (input, c.pieceSize, nextFrame), [&] (const juce::AudioBuffer<float>& block, int numFrames)
            {
                for (int channel = 0; channel < c.numChannels; ++channel)
                    written.copyFrom (channel, writtenFrames, block, channel, 0, numFrames);

                writtenFrames += numFrames;
                blockSizes.push_back (numFrames);
                return juce::String(); });

        while (render.processNextBlock())
        {
        }

        EXPECT_EQ (render.getError(), "");
        ASSERT_EQ (writtenFrames, c.numFrames);
        EXPECT_EQ (render.getFramesProcessed(), c.numFrames);
        // This is a rounding-up division: (10000 + 511) / 512 gives 20 blocks, and an input of 0
        // frames gives 0.
        EXPECT_EQ (render.getNumBlocks(), (c.numFrames + c.blockSize - 1) / c.blockSize);

        // Every block but the last must be full; the last may be shorter, for example 272 frames
        // in the first case.
        for (size_t i = 0; i + 1 < blockSizes.size(); ++i)
            EXPECT_EQ (blockSizes[i], c.blockSize);

        for (int channel = 0; channel < c.numChannels; ++channel)
            for (int n = 0; n < c.numFrames; ++n)
                ASSERT_EQ (written.getSample (channel, n), expected.getSample (channel, n)) << "channel " << channel << ", frame " << n;

        expectSameLevels (render.getInputLevels().getLevels(), input);
        expectSameLevels (render.getOutputLevels().getLevels(), expected);
    }
}

// A failure on either side ends the render at once with its reason, and nothing after it
// is processed or written.
TEST (StreamedRender, EndsAtTheFirstFailure)
{
    const auto input = noise (2, 4096, 0.5f);
    OfflineRenderer renderer;
    ASSERT_EQ (renderer.prepare (2, kSampleRate, 512), "");
    int nextFrame = 0;
    int blocksWritten = 0;

    // The sink reports a failure on its third call, after two blocks have been written.
    StreamedRender failingSink (renderer, 2, 512, inPieces (input, 512, nextFrame), [&] (const juce::AudioBuffer<float>&, int)
        { return ++blocksWritten == 3 ? juce::String ("output closed") : juce::String(); });

    while (failingSink.processNextBlock())
    {
    }

    EXPECT_EQ (failingSink.getError(), "output closed");
    EXPECT_EQ (blocksWritten, 3);
    // Once ended, a further call returns false and does not reach the sink again.
    EXPECT_FALSE (failingSink.processNextBlock());
    EXPECT_EQ (blocksWritten, 3);

    int pulls = 0;
    StreamedRender failingSource (
        renderer, 2, 512, [&] (juce::AudioBuffer<float>&, int, int numFrames)
        { return ++pulls == 2 ? StreamedRender::Pulled { 0, "cannot read the samples" } : StreamedRender::Pulled { numFrames, {} }; },
        [&] (const juce::AudioBuffer<float>&, int)
        { return juce::String(); });

    EXPECT_TRUE (failingSource.processNextBlock());
    EXPECT_FALSE (failingSource.processNextBlock());
    EXPECT_EQ (failingSource.getError(), "cannot read the samples");
    EXPECT_EQ (failingSource.getFramesProcessed(), 512);
}

// Non-finite samples are found in whichever block they arrive, their frames counted over
// the whole stream.
TEST (LevelMeter, FindsNonFiniteSamplesAcrossBlocks)
{
    // The infinities at frames 1700 and 2999 fall in channel 0 and the NaN at frame 2500 in
    // channel 1. That gives per-channel counts of 2 and 1, with frame 1700 as the earliest.
    auto audio = noise (2, 3000, 0.25f);
    audio.setSample (1, 2500, std::numeric_limits<float>::quiet_NaN());
    audio.setSample (0, 2999, std::numeric_limits<float>::infinity());
    audio.setSample (0, 1700, -std::numeric_limits<float>::infinity());

    // Sizes of 1, 7 and 512 do not divide 3000, so bad samples land at varied offsets within
    // blocks. Their frames must therefore count from the stream's start, not from the block's.
    for (const auto blockSize : { 1, 7, 512, 3000 })
    {
        SCOPED_TRACE (blockSize);
        LevelMeter meter (2);
        juce::AudioBuffer<float> block (2, blockSize);

        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, audio.getNumSamples() - start);

            for (int channel = 0; channel < 2; ++channel)
                block.copyFrom (channel, 0, audio, channel, start, length);

            // On a short last block, block still holds earlier samples past length. Passing length
            // keeps the meter from measuring those stale samples.
            meter.add (block, length);
        }

        const auto& found = meter.getNonFinite();
        EXPECT_EQ (found.describe(), "3 samples are NaN or infinite; the first is at frame 1700 in channel 1");
        EXPECT_EQ (found.perChannel, (std::vector<juce::int64> { 2, 1 }));
        EXPECT_EQ (meter.getLevels()[1].nonFinite, 1);
    }
}
} // namespace
