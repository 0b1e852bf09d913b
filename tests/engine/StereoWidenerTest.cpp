/*
 * Checks that the vectorised forms of the stereo widener give exactly the same bits as the plain
 * per-sample arithmetic. The first suite runs the widener's own `process` in each vector form
 * against `processPerSample` on twin `Engine` values given identical targets and input. It
 * compares output samples, the three correlation sums and the whole engine state byte for byte.
 * The second suite drives two processors through `processBlock` and
 * `ReferenceWidthEngine::processBlock` under random automation, bypass switching and several block
 * sizes. Each suite skips the forms this machine cannot run.
 */
#include "ProcessorTestSupport.h"

#include "engine/StereoWidener.h"
#include "support/ReferenceWidthEngine.h"
#include "support/WidenerForms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

using namespace ProcessorTestSupport;
using KestrovaDSP::CrossoverSplitter;
using KestrovaDSP::StereoWidener;
using Form = StereoWidener::Form;

namespace
{
// Compares bit patterns rather than values, so -0.0 and +0.0 count as different and a NaN can
// match itself, which `==` would not allow.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }
bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof (double)) == 0; }
// Compares the splitters' raw bytes, so every filter state, coefficient and glide counter has to
// match, not just the audio they produce.
bool sameSplitter (const CrossoverSplitter& a, const CrossoverSplitter& b) { return std::memcmp (&a, &b, sizeof (CrossoverSplitter)) == 0; }

// The engine state that the two ways of processing leave behind.
struct Engine
{
    // One splitter per channel, prepared and targeted identically by the methods below.
    CrossoverSplitter left, right;
    LinearRamp low { 1.0f, 1.0f }, mid { 1.0f, 1.0f }, high { 1.0f, 1.0f };

    // Pointers in low, mid, high order; `setTargets` and `sameEngineState` index the bands in this
    // order.
    std::array<LinearRamp*, 3> gains() { return { &low, &mid, &high }; }
    // Packs this struct's splitters and gain pointers into the engine type that both `process` and
    // `processPerSample` take, so the twins can be compared afterwards through `left`, `right` and
    // `gains()`.
    KestrovaDSP::StereoWidener::Engine widener() { return { left, right, gains() }; }

    void prepare (double sampleRate, int rampSteps)
    {
        left.prepare (sampleRate, rampSteps);
        right.prepare (sampleRate, rampSteps);

        for (auto* gain : gains())
            gain->prepare (rampSteps);
    }

    // Both channels get the same crossover targets; `sideGains` is indexed by band like `gains()`.
    void setTargets (float lowMidHz, float midHighHz, std::array<float, 3> sideGains)
    {
        left.setTargets (lowMidHz, midHighHz);
        right.setTargets (lowMidHz, midHighHz);

        for (size_t band = 0; band < 3; ++band)
            gains()[band]->setTarget (sideGains[band]);
    }
};

bool sameRamp (const LinearRamp& a, const LinearRamp& b) { return std::memcmp (&a, &b, sizeof (LinearRamp)) == 0; }

// The splitters' filter states, coefficients and glides, and the side gains' ramps.
::testing::AssertionResult sameEngineState (CrossoverSplitter& fastLeft, CrossoverSplitter& fastRight, std::array<LinearRamp*, 3> fastGains, CrossoverSplitter& referenceLeft, CrossoverSplitter& referenceRight, std::array<LinearRamp*, 3> referenceGains)
{
    // Reports only the first difference found: splitters before gains, and gains in band order.
    if (! sameSplitter (fastLeft, referenceLeft) || ! sameSplitter (fastRight, referenceRight))
        return ::testing::AssertionFailure() << "the splitters differ";

    for (size_t band = 0; band < 3; ++band)
        if (! sameRamp (*fastGains[band], *referenceGains[band]))
            return ::testing::AssertionFailure() << "side gain " << band << " differs";

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameEngineState (Engine& fast, Engine& reference)
{
    return sameEngineState (fast.left, fast.right, fast.gains(), reference.left, reference.right, reference.gains());
}

::testing::AssertionResult sameEngineState (TheKestrovaAudioProcessor& fast, TheKestrovaAudioProcessor& reference)
{
    return sameEngineState (fast.splitterLeft, fast.splitterRight, { &fast.sideGainLow, &fast.sideGainMid, &fast.sideGainHigh }, reference.splitterLeft, reference.splitterRight, { &reference.sideGainLow, &reference.sideGainMid, &reference.sideGainHigh });
}
} // namespace

// Each vector form against the per-sample processing of the same engine.
class VectorForm : public testing::TestWithParam<Form>
{
protected:
    void SetUp() override
    {
        if (! WidenerForms::runsHere (GetParam()))
            GTEST_SKIP() << "this machine does not run the " << WidenerForms::nameOf (GetParam()) << " form";
    }

    ::testing::AssertionResult processAndCompare (Engine& fast, Engine& reference, juce::AudioBuffer<float>& buffer)
    {
        const int length = buffer.getNumSamples();
        // A copy, so the reference path starts from exactly the same samples as the fast path.
        auto expected = buffer;

        // Both paths process in place, the fast one in the form under test and the reference one
        // per sample.
        const auto sums = StereoWidener::process (GetParam(), fast.widener(), buffer.getWritePointer (0), buffer.getWritePointer (1), length);
        const auto expectedSums = StereoWidener::processPerSample (reference.widener(), expected.getWritePointer (0), expected.getWritePointer (1), length);

        if (! bitIdentical (buffer, expected))
            return ::testing::AssertionFailure() << "output differs";

        // All three accumulated sums must match bit for bit, since the processor derives its
        // published correlation from them.
        if (! (sameBits (sums.leftLeft, expectedSums.leftLeft) && sameBits (sums.rightRight, expectedSums.rightRight) && sameBits (sums.leftRight, expectedSums.leftRight)))
            return ::testing::AssertionFailure() << "correlation sums differ";

        return sameEngineState (fast, reference);
    }
};

TEST_P (VectorForm, MatchesPerSampleArithmeticBitForBit)
{
    Engine fast;
    Engine reference;
    // A fixed seed makes a failing chunk reproducible.
    juce::Random random (31);

    for (auto* engine : { &fast, &reference })
        engine->prepare (44100.0, 661);

    for (int chunk = 0; chunk < 60; ++chunk)
    {
        // New targets on most chunks: glides and ramps that restart, end
        // mid-chunk or run across chunks.
        if (random.nextInt (3) != 0)
        {
            // `lowMid` lies in [60, 1000) Hz and `midHigh` in [1000, 12000) Hz, so the low
            // crossover never lies above the high one.
            const float lowMid = 60.0f + random.nextFloat() * 940.0f;
            const float midHigh = 1000.0f + random.nextFloat() * 11000.0f;
            // Low and mid gains are anywhere in [0, 3); the high gain is either exactly 1 or
            // exactly 0.
            const std::array<float, 3> sideGains { random.nextFloat() * 3.0f, random.nextFloat() * 3.0f, random.nextBool() ? 1.0f : 0.0f };

            for (auto* engine : { &fast, &reference })
                engine->setTargets (lowMid, midHigh, sideGains);
        }

        // Mostly long chunks, some shorter than the vector forms' groups of samples.
        const int length = chunk % 4 == 1 ? 1 + random.nextInt (20) : 1 + random.nextInt (900);
        // Chunks 1, 5, 9 and so on are 1 to 20 samples long; the rest are 1 to 900.
        auto buffer = makeNoise (2, length, chunk, 1.0f);

        // On chunks 3, 10, 17 and so on, right becomes a copy of left, so the side signal is
        // exactly zero.
        if (chunk % 7 == 3)
            buffer.copyFrom (1, 0, buffer, 0, 0, length);

        // Signed zeros and exact silence take the sign rules of mid and side.
        if (chunk % 11 == 6)
        {
            // Every third sample gets left -0 and right alternating -0 and +0, on chunks 6, 17, 28
            // and so on.
            for (int i = 0; i < length; i += 3)
            {
                buffer.setSample (0, i, -0.0f);
                buffer.setSample (1, i, i % 2 == 0 ? -0.0f : 0.0f);
            }
        }

        // `ASSERT` stops at the first chunk that differs, and the message names its index and
        // length.
        ASSERT_TRUE (processAndCompare (fast, reference, buffer)) << "chunk " << chunk << ", " << length << " samples";
    }
}

// Neither engine is prepared here, yet the fast path must still give exactly what the per-sample
// path gives.
TEST_P (VectorForm, PassThroughSectionsBeforePrepareGiveThePerSampleResult)
{
    Engine fast;
    Engine reference;
    auto buffer = makeNoise (2, 300, 32);

    EXPECT_TRUE (processAndCompare (fast, reference, buffer));
}

// Only the two vector forms are instantiated, because the per-sample path is the reference itself.
INSTANTIATE_TEST_SUITE_P (Forms,
    VectorForm,
    testing::Values (Form::twoLane, Form::fourLane),
    [] (const auto& info)
    { return std::string (WidenerForms::nameOf (info.param)); });

// The processor's processBlock in each form against the plain per-sample
// processing of the same engine, driven alike: every output sample, every
// published correlation and the engine's state must carry the same bits.
class FastPathAgainstReference : public testing::TestWithParam<std::tuple<Form, int>>
{
protected:
    // Block sizes above this value, such as 1300, make the processor split a block into chunks.
    static constexpr int kPreparedMaximum = 512;

    void SetUp() override
    {
        const auto form = std::get<0> (GetParam());

        if (! WidenerForms::runsHere (form))
            GTEST_SKIP() << "this machine does not run the " << WidenerForms::nameOf (form) << " form";

        for (auto* processor : { &fast, &reference })
        {
            // Integrity and a widened high band are set on both processors, so
            // correlation-dependent restraint is active from the first block.
            setParameter (*processor, "integrity", 70.0f);
            setParameter (*processor, "widthHigh", 160.0f);
            // Set before `prepareToPlay`, because the form is chosen there; the `ASSERT` confirms
            // the wanted form was taken.
            processor->widestWidenerForm = form;
            processor->prepareToPlay (48000.0, kPreparedMaximum);
            ASSERT_EQ (processor->widenerForm, form);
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

        // With `swapRoles`, the processor whose state the fast path built is run through the
        // reference engine, and the other way round, so each path is checked on state the other
        // left.
        auto& first = swapRoles ? reference : fast;
        auto& second = swapRoles ? fast : reference;
        first.processBlock (fastOutput, midi);
        ReferenceWidthEngine::processBlock (second, referenceOutput);

        if (! bitIdentical (fastOutput, referenceOutput))
            return ::testing::AssertionFailure() << "output differs";

        // `outputCorrelation` is the value the editor reads; it must match bit for bit, not just
        // closely.
        if (! sameBits (first.outputCorrelation.load(), second.outputCorrelation.load()))
            return ::testing::AssertionFailure() << "published correlation differs";

        return sameEngineState (first, second);
    }

    TheKestrovaAudioProcessor fast;
    TheKestrovaAudioProcessor reference;
};

TEST_P (FastPathAgainstReference, RandomInputAndAutomationGiveIdenticalBits)
{
    const int blockSize = std::get<1> (GetParam());
    // Seeding with the block size gives each instantiation its own reproducible sequence.
    juce::Random random (blockSize);
    // At least 40 blocks, otherwise about 24000 samples: a block size of 1 runs 24000 blocks, 1300
    // runs 40.
    const auto numBlocks = juce::jmax (40, 24000 / blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        // About one block in four sets a random parameter to the same normalised value on both
        // processors, found by the same index in their parameter lists.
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

        // Each block's noise has a random level in [0, 1).
        const auto input = makeNoise (2, blockSize, block, random.nextFloat());
        ASSERT_TRUE (processAndCompare (input)) << "block " << block;
    }

    // processSample still works on what the fast path left behind.
    const auto input = makeNoise (2, blockSize, numBlocks);
    // Role-swapped final block, as described at `processAndCompare`.
    EXPECT_TRUE (processAndCompare (input, true));
}

TEST_P (FastPathAgainstReference, ContinuousGlidesGiveIdenticalBits)
{
    const int blockSize = std::get<1> (GetParam());
    // At least 20 blocks, otherwise about 9600 samples: 512-sample blocks give 20, since 9600 /
    // 512 is 18.
    const int numBlocks = juce::jmax (20, 9600 / blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        // The crossovers get new targets on most blocks, so glides keep restarting partway
        // through.
        setBoth ("crossoverLowMid", block % 2 == 0 ? 90.0f : 950.0f);
        setBoth ("crossoverMidHigh", block % 3 == 0 ? 1100.0f : 11500.0f);
        // `widthLow` cycles through 0, 50, 100, 150 and 200.
        setBoth ("widthLow", (float) (block % 5) * 50.0f);
        ASSERT_TRUE (processAndCompare (makeNoise (2, blockSize, block))) << "block " << block;
    }
}

// Every form is combined with every block size, and each case is named like `<form>_block64`.
INSTANTIATE_TEST_SUITE_P (FormsAndBlockSizes,
    FastPathAgainstReference,
    testing::Combine (testing::ValuesIn (WidenerForms::kAll), testing::Values (1, 7, 64, 512, 1300)),
    [] (const auto& info)
    { return std::string (WidenerForms::nameOf (std::get<0> (info.param))) + "_block" + std::to_string (std::get<1> (info.param)); });
