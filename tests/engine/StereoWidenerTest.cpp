#include "ProcessorTestSupport.h"

#include "engine/StereoWidener.h"
#include "support/ReferenceWidthEngine.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ProcessorTestSupport;
using KestrovaDSP::CrossoverSplitter;

namespace
{
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }
bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof (double)) == 0; }

::testing::AssertionResult sameSplitter (const CrossoverSplitter& a, const CrossoverSplitter& b)
{
    if (std::memcmp (&a, &b, sizeof (CrossoverSplitter)) == 0)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "the splitters differ";
}

// The engine state that the two ways of processing leave behind.
struct Engine
{
    CrossoverSplitter left, right;
    LinearRamp low { 1.0f, 1.0f }, mid { 1.0f, 1.0f }, high { 1.0f, 1.0f };

    std::array<LinearRamp*, 3> gains() { return { &low, &mid, &high }; }
    KestrovaDSP::StereoWidener::Engine widener() { return { left, right, gains() }; }

    void prepare (double sampleRate, int rampSteps)
    {
        left.prepare (sampleRate, rampSteps);
        right.prepare (sampleRate, rampSteps);

        for (auto* gain : gains())
            gain->prepare (rampSteps);
    }

    void setTargets (float lowMidHz, float midHighHz, std::array<float, 3> sideGains)
    {
        left.setTargets (lowMidHz, midHighHz);
        right.setTargets (lowMidHz, midHighHz);

        for (size_t band = 0; band < 3; ++band)
            gains()[band]->setTarget (sideGains[band]);
    }
};
} // namespace

TEST (StereoWidener, TwoLanePathMatchesPerSampleArithmeticBitForBit)
{
    if (! KestrovaDSP::StereoWidener::hasTwoLanePath())
        GTEST_SKIP() << "no two-lane path on this machine";

    Engine fast;
    Engine reference;
    juce::Random random (31);

    for (auto* engine : { &fast, &reference })
        engine->prepare (44100.0, 661);

    for (int chunk = 0; chunk < 60; ++chunk)
    {
        // New targets on most chunks: glides and ramps that restart, end
        // mid-chunk or run across chunks.
        if (random.nextInt (3) != 0)
        {
            const float lowMid = 60.0f + random.nextFloat() * 940.0f;
            const float midHigh = 1000.0f + random.nextFloat() * 11000.0f;
            const std::array<float, 3> sideGains { random.nextFloat() * 3.0f, random.nextFloat() * 3.0f, random.nextBool() ? 1.0f : 0.0f };

            for (auto* engine : { &fast, &reference })
                engine->setTargets (lowMid, midHigh, sideGains);
        }

        const int length = 1 + random.nextInt (900);
        auto buffer = makeNoise (2, length, chunk, 1.0f);

        if (chunk % 7 == 3)
            buffer.copyFrom (1, 0, buffer, 0, 0, length);

        // Signed zeros and exact silence take the sign rules of mid and side.
        if (chunk % 11 == 6)
        {
            for (int i = 0; i < length; i += 3)
            {
                buffer.setSample (0, i, -0.0f);
                buffer.setSample (1, i, i % 2 == 0 ? -0.0f : 0.0f);
            }
        }

        auto expected = buffer;

        const auto sums = KestrovaDSP::StereoWidener::processTwoLane (fast.widener(), buffer.getWritePointer (0), buffer.getWritePointer (1), length);
        const auto expectedSums = KestrovaDSP::StereoWidener::processPerSample (reference.widener(), expected.getWritePointer (0), expected.getWritePointer (1), length);

        ASSERT_TRUE (bitIdentical (buffer, expected)) << "chunk " << chunk;
        ASSERT_TRUE (sameBits (sums.leftLeft, expectedSums.leftLeft));
        ASSERT_TRUE (sameBits (sums.rightRight, expectedSums.rightRight));
        ASSERT_TRUE (sameBits (sums.leftRight, expectedSums.leftRight));
        ASSERT_TRUE (sameSplitter (fast.left, reference.left));
        ASSERT_TRUE (sameSplitter (fast.right, reference.right));

        for (size_t band = 0; band < 3; ++band)
            ASSERT_TRUE (sameBits (fast.gains()[band]->current, reference.gains()[band]->current));
    }
}

TEST (StereoWidener, PassThroughSectionsBeforePrepareGiveThePerSampleResult)
{
    Engine fast;
    Engine reference;
    auto buffer = makeNoise (2, 300, 32);
    auto expected = buffer;

    KestrovaDSP::StereoWidener::processTwoLane (fast.widener(), buffer.getWritePointer (0), buffer.getWritePointer (1), 300);
    KestrovaDSP::StereoWidener::processPerSample (reference.widener(), expected.getWritePointer (0), expected.getWritePointer (1), 300);

    EXPECT_TRUE (bitIdentical (buffer, expected));
}

// The processor's processBlock against the plain per-sample processing of
// the same engine, driven alike: every output sample and every published
// correlation must carry the same bits.
class FastPathAgainstReference : public testing::TestWithParam<int>
{
protected:
    static constexpr int kPreparedMaximum = 512;

    void SetUp() override
    {
        for (auto* processor : { &fast, &reference })
        {
            setParameter (*processor, "integrity", 70.0f);
            setParameter (*processor, "widthHigh", 160.0f);
            processor->prepareToPlay (48000.0, kPreparedMaximum);
        }
    }

    void setBoth (const char* id, float value)
    {
        setParameter (fast, id, value);
        setParameter (reference, id, value);
    }

    // Processes one block both ways and compares everything the host and the editor see.
    ::testing::AssertionResult processAndCompare (const juce::AudioBuffer<float>& input, bool swapRoles = false)
    {
        auto fastOutput = input;
        auto referenceOutput = input;
        juce::MidiBuffer midi;

        auto& first = swapRoles ? reference : fast;
        auto& second = swapRoles ? fast : reference;
        first.processBlock (fastOutput, midi);
        ReferenceWidthEngine::processBlock (second, referenceOutput);

        if (! bitIdentical (fastOutput, referenceOutput))
            return ::testing::AssertionFailure() << "output differs";

        if (! sameBits (first.outputCorrelation.load(), second.outputCorrelation.load()))
            return ::testing::AssertionFailure() << "published correlation differs";

        return ::testing::AssertionSuccess();
    }

    TheKestrovaAudioProcessor fast;
    TheKestrovaAudioProcessor reference;
};

TEST_P (FastPathAgainstReference, RandomInputAndAutomationGiveIdenticalBits)
{
    const int blockSize = GetParam();
    juce::Random random (blockSize);
    const auto numBlocks = juce::jmax (40, 24000 / blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        if (random.nextInt (4) == 0)
        {
            const auto& parameters = fast.getParameters();
            const int index = random.nextInt (parameters.size());
            const float value = random.nextFloat();
            parameters[index]->setValueNotifyingHost (value);
            reference.getParameters()[index]->setValueNotifyingHost (value);
        }

        // Bypass switched often enough to catch ramps in both directions.
        if (block % 17 == 5)
            setBoth ("bypass", (float) ((block / 17) % 2));

        const auto input = makeNoise (2, blockSize, block, random.nextFloat());
        ASSERT_TRUE (processAndCompare (input)) << "block " << block;
    }

    // processSample still works on what the fast path left behind.
    const auto input = makeNoise (2, blockSize, numBlocks);
    EXPECT_TRUE (processAndCompare (input, true));
}

TEST_P (FastPathAgainstReference, ContinuousGlidesGiveIdenticalBits)
{
    const int blockSize = GetParam();
    const int numBlocks = juce::jmax (20, 9600 / blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        setBoth ("crossoverLowMid", block % 2 == 0 ? 90.0f : 950.0f);
        setBoth ("crossoverMidHigh", block % 3 == 0 ? 1100.0f : 11500.0f);
        setBoth ("widthLow", (float) (block % 5) * 50.0f);
        ASSERT_TRUE (processAndCompare (makeNoise (2, blockSize, block))) << "block " << block;
    }
}

INSTANTIATE_TEST_SUITE_P (BlockSizes,
    FastPathAgainstReference,
    testing::Values (1, 7, 64, 512, 1300),
    [] (const auto& info)
    { return "block" + std::to_string (info.param); });
