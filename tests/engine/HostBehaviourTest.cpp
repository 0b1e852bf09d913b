/*
 * Drives the processor the way hosts and plug-in validators do: noise at several sample rates and
 * block sizes, a second prepare without a release, automation between small blocks and parameter
 * changes from another thread. The noise, automation and threading tests require every output
 * sample to be normal or zero and the correlation meter value to stay finite. The re-prepare test
 * instead compares a reused processor bit for bit with a fresh one.
 */
#include "ProcessorTestSupport.h"

#include "engine/KestrovaParameters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace ProcessorTestSupport;

// What hosts and plug-in validators do to a processor.
namespace
{
::testing::AssertionResult allSamplesNormalOrZero (const juce::AudioBuffer<float>& buffer)
{
    // Walks every channel and sample and fails on the first one that is NaN, infinite or
    // subnormal, naming its channel and index; success means none was found.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float sample = buffer.getSample (channel, i);
            const int kind = std::fpclassify (sample);

            if (kind != FP_NORMAL && kind != FP_ZERO)
                return ::testing::AssertionFailure() << "sample " << i << " of channel " << channel << " is " << sample;
        }
    }

    return ::testing::AssertionSuccess();
}

// Sets one randomly chosen parameter to a random normalised value.
void setRandomParameter (TheKestrovaAudioProcessor& processor, juce::Random& random)
{
    const auto& parameters = processor.getParameters();
    // nextInt gives an index from 0 to size - 1 and nextFloat a normalised value from 0 up to 1,
    // set through the notifying path that host automation uses.
    parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
}
} // namespace

// One sample rate and host block size pair; allRatesAndBlocks builds 3 × 5 = 15 of them.
struct RateAndBlock
{
    double sampleRate;
    int blockSize;
};

class HostRatesAndBlocks : public testing::TestWithParam<RateAndBlock>
{
};

TEST_P (HostRatesAndBlocks, NoiseInGivesNoNonFiniteOrSubnormalOut)
{
    // Every case is prepared for 512 samples, so the 1024-sample cases hand the processor blocks
    // larger than it was promised.
    constexpr int preparedMaximum = 512;
    const auto [sampleRate, blockSize] = GetParam();

    // Three settings: the defaults (empty list), all widths and perspective at 200 with integrity
    // 0, and the lowest Low/Mid crossover with the highest Mid/High one and no high width.
    const std::initializer_list<std::pair<const char*, float>> settings[] = {
        {},
        { { "widthLow", 200.0f }, { "widthMid", 200.0f }, { "widthHigh", 200.0f }, { "perspective", 200.0f }, { "integrity", 0.0f } },
        { { "crossoverLowMid", 60.0f }, { "crossoverMidHigh", 12000.0f }, { "widthHigh", 0.0f } },
    };

    for (const auto& setting : settings)
    {
        // A fresh processor per setting, so no filter state carries over from the previous one.
        TheKestrovaAudioProcessor processor;
        processor.prepareToPlay (sampleRate, preparedMaximum);

        for (const auto& [id, value] : setting)
            setParameter (processor, id, value);

        // 0.1 s of noise, e.g. 4410 frames at 44.1 kHz or 9600 at 96 kHz.
        auto buffer = makeNoise (2, (int) (sampleRate * 0.1), 21, 1.0f);
        processInBlocks (processor, buffer, blockSize);
        EXPECT_TRUE (allSamplesNormalOrZero (buffer));
        EXPECT_TRUE (std::isfinite (processor.outputCorrelation.load()));
    }
}

std::vector<RateAndBlock> allRatesAndBlocks()
{
    std::vector<RateAndBlock> cases;

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int block : { 1, 64, 256, 512, 1024 }) // 1024 is twice the prepared maximum
            cases.push_back ({ rate, block });

    return cases;
}

// Names such as "44100Hz_512"; the int cast is exact for these three rates.
INSTANTIATE_TEST_SUITE_P (Hosts,
    HostRatesAndBlocks,
    testing::ValuesIn (allRatesAndBlocks()),
    [] (const auto& info)
    { return std::to_string ((int) info.param.sampleRate) + "Hz_" + std::to_string (info.param.blockSize); });

// The reused processor runs 5000 frames at 44.1 kHz, is prepared again at 48 kHz and 512 with no
// releaseResources in between, and must then behave exactly like one only ever prepared at 48 kHz.
TEST (HostBehaviour, PrepareAgainWithoutReleaseStartsAfresh)
{
    const auto configure = [] (TheKestrovaAudioProcessor& processor)
    {
        setParameter (processor, "widthLow", 170.0f);
        setParameter (processor, "widthMid", 40.0f);
    };

    TheKestrovaAudioProcessor reused;
    configure (reused);
    reused.prepareToPlay (44100.0, 256);
    auto first = makeNoise (2, 5000, 22);
    processInBlocks (reused, first, 256);

    reused.prepareToPlay (48000.0, 512);
    // The second prepare must reset the bypass crossfader's chunk length to the new block size and
    // the correlation meter to 1.
    EXPECT_EQ (reused.bypassCrossfader.getChunkLength(), 512);
    EXPECT_EQ (reused.outputCorrelation.load(), 1.0f);

    TheKestrovaAudioProcessor fresh;
    configure (fresh);
    fresh.prepareToPlay (48000.0, 512);

    auto fromReused = makeNoise (2, 5000, 23);
    auto fromFresh = fromReused;
    processInBlocks (reused, fromReused, 512);
    processInBlocks (fresh, fromFresh, 512);

    // Bit-identical output and equal correlation show that no filter, smoothing or meter state
    // survived the second prepare.
    EXPECT_TRUE (bitIdentical (fromReused, fromFresh));
    EXPECT_EQ (reused.outputCorrelation.load(), fresh.outputCorrelation.load());
}

TEST (HostBehaviour, RandomAutomationEvery32Samples)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::Random random (24);
    auto buffer = makeNoise (2, 96000, 25, 1.0f);
    juce::MidiBuffer midi;

    // Every 32 frames, nextInt (3) gives 0, 1 or 2 parameter changes, so 96000 frames make 3000
    // blocks, each possibly with new automation.
    for (int start = 0; start < buffer.getNumSamples(); start += 32)
    {
        for (int changes = random.nextInt (3); changes > 0; --changes)
            setRandomParameter (processor, random);

        // This buffer points into buffer's own channel memory from start, so processing writes its
        // 32 frames back in place and the final check covers the whole 2 s.
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, start, 32);
        processor.processBlock (block, midi);
    }

    EXPECT_TRUE (allSamplesNormalOrZero (buffer));

    // Side gains of at most 3 on bands of a full-scale input: nothing runs away.
    EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), 16.0f);
}

// 2000 blocks of 256 frames are processed while a second thread sets random parameters as fast as
// it can until done is stored.
TEST (HostBehaviour, ParametersChangedFromAnotherThreadWhileProcessing)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> done { false };
    std::thread automation ([&]
        {
        juce::Random random (26);

        while (! done.load())
            setRandomParameter (processor, random); });

    juce::MidiBuffer midi;
    bool allNormal = true;

    for (int block = 0; block < 2000; ++block)
    {
        // Each block gets new noise, seeded with its block index.
        auto buffer = makeNoise (2, 256, block, 1.0f);
        processor.processBlock (buffer, midi);
        // The && short-circuits, so once a block fails the later blocks are not checked and
        // allNormal stays false.
        allNormal = allNormal && allSamplesNormalOrZero (buffer);
    }

    done.store (true);
    // join comes before the checks, so no parameter write is still running when the result is
    // read.
    automation.join();

    EXPECT_TRUE (allNormal);
    EXPECT_TRUE (std::isfinite (processor.outputCorrelation.load()));
}
