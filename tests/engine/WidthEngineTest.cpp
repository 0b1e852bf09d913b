/*
 * Tests the processor's three-band width engine and correlation meter through their observable
 * state. The width law is checked directly through `computeEffectiveWidths`. Whole-processor tests
 * check unity output at defaults, collapse to mono, bypass crossfades, how ramps and crossover
 * glides start on `prepareToPlay`, `reset` and each block, and handling of mono, empty and
 * unprepared blocks. The correlation tests check what `outputCorrelation` publishes for silent,
 * one-sided and anti-phase signals. A final suite requires identical output however the host cuts
 * the audio into blocks.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ProcessorTestSupport;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kRampSteps = 720; // 15 ms at 48 kHz

struct Setting
{
    const char* id;
    float value;
};

// Settings are applied in list order through the same parameter path the host uses.
void applySettings (TheKestrovaAudioProcessor& processor, std::initializer_list<Setting> settings)
{
    for (const auto& setting : settings)
        setParameter (processor, setting.id, setting.value);
}
} // namespace

struct WidthLawCase
{
    float width;
    float perspective;
    float integrity;
    bool mono;
    float correlation;
    float expected;
};

// The rows fit this law. The width is scaled by perspective / 100 and capped at 300. Only the part
// above 100 is then scaled by 1 - integrity / 100 * (1 - correlation) / 2. For example, 150 at
// integrity 100 and correlation 0 keeps half of the 50, giving 125; at integrity 50 it keeps three
// quarters, giving 137.5. Mono gives 0.
TEST (WidthLaw, ScalesCapsAndRestrainsWidening)
{
    const WidthLawCase cases[] = {
        { 100.0f, 100.0f, 50.0f, false, 1.0f, 100.0f },
        { 200.0f, 200.0f, 0.0f, false, 1.0f, 300.0f }, // 400 % capped
        { 150.0f, 100.0f, 100.0f, false, 1.0f, 150.0f },
        { 150.0f, 100.0f, 100.0f, false, 0.0f, 125.0f },
        { 150.0f, 100.0f, 100.0f, false, -1.0f, 100.0f },
        { 150.0f, 100.0f, 50.0f, false, 0.0f, 137.5f },
        { 200.0f, 150.0f, 100.0f, false, -1.0f, 100.0f }, // any widening removed
        { 80.0f, 100.0f, 100.0f, false, -1.0f, 80.0f }, // narrowing untouched
        { 100.0f, 100.0f, 100.0f, false, -1.0f, 100.0f },
        { 50.0f, 0.0f, 50.0f, false, 1.0f, 0.0f },
        { 120.0f, 50.0f, 100.0f, false, -1.0f, 60.0f },
        { 150.0f, 100.0f, 100.0f, false, 3.0f, 150.0f }, // correlation beyond 1 counts as 1
        { 150.0f, 100.0f, 100.0f, false, -5.0f, 100.0f }, // and below -1 as -1
        { 180.0f, 150.0f, 30.0f, true, 1.0f, 0.0f },
    };

    TheKestrovaAudioProcessor processor;

    for (const auto& c : cases)
    {
        applySettings (processor,
            { { "widthLow", c.width }, { "widthMid", c.width }, { "widthHigh", c.width }, { "perspective", c.perspective }, { "integrity", c.integrity }, { "mono", c.mono ? 1.0f : 0.0f } });

        std::array<float, 3> widths {};
        // The correlation is passed in directly, so the clamping rows test the law itself and not
        // the meter.
        processor.computeEffectiveWidths (widths, c.correlation);

        // All three bands were set to the same width, so each must come out the same.
        for (float width : widths)
            EXPECT_FLOAT_EQ (width, c.expected) << c.width << "% at perspective " << c.perspective << ", integrity " << c.integrity << ", correlation " << c.correlation;
    }
}

TEST (WidthEngine, AtDefaultsEachChannelIsTheSumOfItsOwnBands)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, 512);

    KestrovaDSP::CrossoverSplitter reference;
    reference.prepare (kSampleRate, kRampSteps);

    auto buffer = makeNoise (2, 4096, 1);
    // Right is silenced, so any leakage of left into right would show up as non-zero right output.
    buffer.clear (1, 0, 4096);
    const auto input = buffer;
    processInBlocks (processor, buffer, 512);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        float bands[3];
        // A separately prepared splitter gives the left channel's own bands; at defaults the
        // output must equal their sum within 1e-6.
        reference.processSample (input.getSample (0, i), bands);
        ASSERT_NEAR (buffer.getSample (0, i), bands[0] + bands[1] + bands[2], 1e-6f) << i;
        ASSERT_NEAR (buffer.getSample (1, i), 0.0f, 1e-6f) << i;
    }
}

TEST (WidthEngine, ZeroWidthLeavesBothChannelsIdentical)
{
    // Three independent ways to reach zero side gain: every width 0, perspective 0, or mono
    // overriding wide settings.
    const std::initializer_list<Setting> cases[] = {
        { { "widthLow", 0.0f }, { "widthMid", 0.0f }, { "widthHigh", 0.0f } },
        { { "perspective", 0.0f }, { "widthHigh", 200.0f } },
        { { "mono", 1.0f }, { "widthLow", 200.0f }, { "perspective", 200.0f } },
    };

    for (const auto& settings : cases)
    {
        TheKestrovaAudioProcessor processor;
        applySettings (processor, settings);
        // Settings are applied before `prepareToPlay`, so the gains start on their targets and no
        // ramp lets side signal through.
        processor.prepareToPlay (kSampleRate, 256);

        auto buffer = makeNoise (2, 2000, 2);
        processInBlocks (processor, buffer, 256);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << i;
    }
}

// Identical channels have no side signal, so no width setting can make them differ; the check is
// exact equality.
TEST (WidthEngine, IdenticalChannelsStayIdenticalAtAnyWidth)
{
    TheKestrovaAudioProcessor processor;
    applySettings (processor, { { "widthLow", 200.0f }, { "widthMid", 30.0f }, { "perspective", 200.0f } });
    processor.prepareToPlay (kSampleRate, 256);

    auto buffer = makeNoise (1, 2000, 3);
    buffer.setSize (2, 2000, true);
    buffer.copyFrom (1, 0, buffer, 0, 0, 2000);
    processInBlocks (processor, buffer, 256);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << i;
}

TEST (WidthEngine, MaximumWidthGivesSideGainThree)
{
    TheKestrovaAudioProcessor processor;
    // 200 × 200 / 100 is 400, capped at 300, so each side gain is 3 right after preparing.
    applySettings (processor, { { "widthLow", 200.0f }, { "widthMid", 200.0f }, { "widthHigh", 200.0f }, { "perspective", 200.0f } });
    processor.prepareToPlay (kSampleRate, 256);

    for (const auto* gain : { &processor.sideGainLow, &processor.sideGainMid, &processor.sideGainHigh })
        EXPECT_EQ (gain->current, 3.0f);
}

// Bypass moves the output linearly between the processed signal (which a
// second processor without Bypass produces from the same blocks) and the
// input, then stays exactly on the one it reached.
TEST (WidthEngine, BypassCrossfadesToTheInputAndBack)
{
    // Bypass is on for the first 1440 samples (two ramps) and off for the last 720.
    const int switchOffAt = 2 * kRampSteps;
    const auto input = makeNoise (2, 3 * kRampSteps, 4);

    // Both renders use the same settings and blocks, and differ only in whether bypass is on
    // during the first part.
    const auto render = [&] (bool switchBypass, TheKestrovaAudioProcessor& processor)
    {
        applySettings (processor, { { "widthLow", 180.0f }, { "widthHigh", 20.0f } });
        processor.prepareToPlay (kSampleRate, 1024);

        auto output = input;
        setParameter (processor, "bypass", switchBypass ? 1.0f : 0.0f);
        // These sub-buffers point into `output` without copying, so processing them fills `output`
        // in place.
        juce::AudioBuffer<float> first (output.getArrayOfWritePointers(), 2, 0, switchOffAt);
        processInBlocks (processor, first, 1024);

        setParameter (processor, "bypass", 0.0f);
        juce::AudioBuffer<float> second (output.getArrayOfWritePointers(), 2, switchOffAt, kRampSteps);
        processInBlocks (processor, second, 1024);
        return output;
    };

    TheKestrovaAudioProcessor bypassed;
    TheKestrovaAudioProcessor processed;
    const auto output = render (true, bypassed);
    const auto reference = render (false, processed);

    // Models the bypass mix: from 0 to 1 over `kRampSteps`, then back towards 0 from
    // `switchOffAt`.
    LinearRamp mix { 0.0f, 0.0f };
    mix.prepare (kRampSteps);
    mix.setTarget (1.0f);

    for (int i = 0; i < output.getNumSamples(); ++i)
    {
        if (i == switchOffAt)
            mix.setTarget (0.0f);

        const float g = mix.next();

        for (int channel = 0; channel < 2; ++channel)
        {
            const float dry = input.getSample (channel, i);
            const float wet = reference.getSample (channel, i);
            // At the ends the output must equal one signal exactly; in between, it must be this
            // exact blend, since the comparison is bit for bit.
            const float expected = g <= 0.0f ? wet : (g >= 1.0f ? dry : wet * (1.0f - g) + dry * g);
            ASSERT_EQ (output.getSample (channel, i), expected) << "sample " << i << ", channel " << channel;
        }

        // From sample 719, when the ramp reaches 1, until bypass is switched off, left must equal
        // the input exactly.
        if (i >= kRampSteps - 1 && i < switchOffAt)
        {
            ASSERT_EQ (output.getSample (0, i), input.getSample (0, i)) << i;
        }
    }

    // Both processors fed the same processed signal to the meter, so bypass must not change the
    // reading.
    EXPECT_EQ (bypassed.outputCorrelation.load(), processed.outputCorrelation.load())
        << "the meter measures the processed signal, not the crossfade";
}

// prepareToPlay puts the side gains and the bypass mix on the parameters at
// once, but leaves the crossovers where they were heading (300 Hz and 3000 Hz
// in a new instance): the first block glides them to the parameters.
TEST (WidthEngine, PrepareSnapsTheRampsButTheCrossoversGlideFromTheirLastTargets)
{
    TheKestrovaAudioProcessor processor;
    applySettings (processor, { { "widthLow", 50.0f }, { "bypass", 1.0f }, { "crossoverLowMid", 500.0f }, { "crossoverMidHigh", 6000.0f } });
    processor.prepareToPlay (kSampleRate, 512);

    // A width of 50 % gives a side gain of exactly 0.5, already reached at prepare.
    EXPECT_EQ (processor.sideGainLow.current, 0.5f);
    EXPECT_FALSE (processor.sideGainLow.isRamping());
    EXPECT_EQ (processor.bypassCrossfader.mix.current, 1.0f);
    EXPECT_FALSE (processor.bypassCrossfader.mix.isRamping());

    const auto expectCrossovers = [&] (double lowMidHz, double midHighHz, int countdown)
    {
        for (const auto* splitter : { &processor.splitterLeft, &processor.splitterRight })
        {
            // The splitters hold crossover frequencies as log2 of hertz, so exact equality with
            // `std::log2` is expected.
            EXPECT_EQ (splitter->currentLowMid, std::log2 (lowMidHz));
            EXPECT_EQ (splitter->currentMidHigh, std::log2 (midHighHz));
            EXPECT_EQ (splitter->countdown, countdown);
        }
    };

    expectCrossovers (300.0, 3000.0, 0);

    auto first = makeNoise (2, 512, 12);
    processInBlocks (processor, first, 512);
    EXPECT_EQ (processor.splitterLeft.targetLowMid, std::log2 (500.0));
    // 720 - 512 leaves 208 glide steps after the first block.
    EXPECT_EQ (processor.splitterLeft.countdown, kRampSteps - 512);
    EXPECT_GT (processor.splitterLeft.currentLowMid, std::log2 (300.0));

    // The remaining 208 samples complete the glide exactly.
    auto rest = makeNoise (2, kRampSteps - 512, 13);
    processInBlocks (processor, rest, 512);
    expectCrossovers (500.0, 6000.0, 0);

    // Preparing again keeps them there, whatever the parameters now say.
    applySettings (processor, { { "crossoverLowMid", 100.0f } });
    // A different sample rate and block size still must not move the crossovers.
    processor.prepareToPlay (44100.0, 256);
    expectCrossovers (500.0, 6000.0, 0);
}

TEST (WidthEngine, AWidthChangeRampsFromTheNextBlockAndAFurtherOneRestarts)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, 512);

    auto buffer = makeNoise (2, 100, 5);
    setParameter (processor, "widthMid", 200.0f);
    EXPECT_EQ (processor.sideGainMid.current, 1.0f) << "nothing moves before the next block";

    processInBlocks (processor, buffer, 100);
    EXPECT_EQ (processor.sideGainMid.target, 2.0f);
    // One 100-sample block leaves 620 steps of the 720-step ramp.
    EXPECT_EQ (processor.sideGainMid.countdown, kRampSteps - 100);
    EXPECT_GT (processor.sideGainMid.current, 1.0f);
    EXPECT_EQ (processor.sideGainLow.countdown, 0);

    const float reached = processor.sideGainMid.current;
    setParameter (processor, "widthMid", 50.0f);
    // A zero-length block still reads the parameters and restarts the ramp from the value reached:
    // step = (0.5 - reached) / 720.
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (empty, midi);
    EXPECT_EQ (processor.sideGainMid.countdown, kRampSteps);
    EXPECT_EQ (processor.sideGainMid.step, (0.5f - reached) / (float) kRampSteps);
}

TEST (WidthEngine, AMonoBufferIsReturnedUnchanged)
{
    for (const bool monoLayout : { true, false })
    {
        TheKestrovaAudioProcessor processor;

        if (monoLayout)
        {
            ASSERT_TRUE (processor.setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::mono() } }));
        }

        applySettings (processor, { { "widthLow", 0.0f }, { "mono", 1.0f } });
        processor.prepareToPlay (kSampleRate, 256);
        // A sentinel value, so the test can tell whether anything republished the correlation.
        processor.outputCorrelation.store (0.25f);

        // The buffer has one channel in both layouts, and it must come back bit-identical even
        // with width 0 and mono on.
        auto buffer = makeNoise (1, 1000, 6);
        const auto input = buffer;
        processInBlocks (processor, buffer, 256);

        EXPECT_TRUE (bitIdentical (buffer, input));
        EXPECT_EQ (processor.outputCorrelation.load(), 0.25f);
    }
}

TEST (WidthEngine, AnEmptyBlockSetsTargetsAndRepublishesTheSmoothedCorrelation)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, 512);

    auto buffer = makeNoise (2, 2048, 7);
    processInBlocks (processor, buffer, 512);
    const float published = processor.outputCorrelation.load();
    // A copy of the meter, used to show the empty block leaves its means untouched.
    const auto meter = processor.correlationMeter;

    // Overwrites the published value, so only republication from the unchanged meter can restore
    // `published`.
    processor.outputCorrelation.store (-0.75f);
    setParameter (processor, "widthHigh", 10.0f);
    setParameter (processor, "crossoverLowMid", 500.0f);

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (empty, midi);

    EXPECT_EQ (processor.outputCorrelation.load(), published);
    EXPECT_EQ (processor.correlationMeter.meanLL, meter.meanLL);
    EXPECT_EQ (processor.correlationMeter.meanLR, meter.meanLR);
    // `widthHigh` of 10 % becomes a side-gain target of 0.1.
    EXPECT_EQ (processor.sideGainHigh.target, 10.0f * 0.01f);
    EXPECT_EQ (processor.splitterLeft.targetLowMid, std::log2 (500.0));
    EXPECT_EQ (processor.splitterRight.targetLowMid, std::log2 (500.0));
}

TEST (WidthEngine, BeforePrepareNothingIsProcessed)
{
    TheKestrovaAudioProcessor processor;
    auto buffer = makeNoise (2, 300, 8);
    const auto input = buffer;
    processInBlocks (processor, buffer, 300);

    EXPECT_TRUE (bitIdentical (buffer, input));
    // Without `prepareToPlay` the audio is untouched and the published correlation stays at 1.
    EXPECT_EQ (processor.outputCorrelation.load(), 1.0f);
}

// The input of the correlation tests: which channels carry noise.
enum class Signal
{
    silence,
    leftOnly,
    rightOnly,
    opposite,
};

juce::AudioBuffer<float> makeSignal (Signal signal, int numSamples)
{
    // Every signal uses the same noise seed; only the channel treatment below differs.
    auto buffer = makeNoise (2, numSamples, 9);

    switch (signal)
    {
        case Signal::silence:
            buffer.clear();
            break;
        case Signal::leftOnly:
            buffer.clear (1, 0, numSamples);
            break;
        case Signal::rightOnly:
            buffer.clear (0, 0, numSamples);
            break;
        case Signal::opposite:
            buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
            // Right becomes the negated left, so the true correlation is -1.
            buffer.applyGain (1, 0, numSamples, -1.0f);
            break;
    }

    return buffer;
}

TEST (CorrelationPublication, SilentOrOneSidedOutputReadsAsFullyCorrelated)
{
    for (const auto signal : { Signal::silence, Signal::leftOnly, Signal::rightOnly })
    {
        TheKestrovaAudioProcessor processor;
        processor.prepareToPlay (kSampleRate, 512);
        auto buffer = makeSignal (signal, 4096);
        processInBlocks (processor, buffer, 512);
        // Silence, or a signal on one channel only, has no defined correlation and must publish
        // exactly 1.
        EXPECT_EQ (processor.outputCorrelation.load(), 1.0f) << (int) signal;
    }
}

TEST (CorrelationPublication, PrepareAndResetPublishOneAndClearTheMeter)
{
    for (const bool viaReset : { false, true })
    {
        TheKestrovaAudioProcessor processor;
        processor.prepareToPlay (kSampleRate, 512);
        auto buffer = makeSignal (Signal::opposite, 4096);
        processInBlocks (processor, buffer, 512);
        // Confirms the meter had moved well away from 1 before the reset or re-prepare.
        ASSERT_LT (processor.outputCorrelation.load(), -0.99f);

        if (viaReset)
            processor.reset();
        else
            processor.prepareToPlay (kSampleRate, 512);

        EXPECT_EQ (processor.outputCorrelation.load(), 1.0f);
        EXPECT_EQ (processor.correlationMeter.meanLL, 0.0);
        EXPECT_EQ (processor.correlationMeter.sampleCount, 0.0);
        // The sample rate survives the clearing, and the next silent block must still publish 1.
        EXPECT_EQ (processor.correlationMeter.sampleRate, kSampleRate);

        auto silence = makeSignal (Signal::silence, 512);
        processInBlocks (processor, silence, 512);
        EXPECT_EQ (processor.outputCorrelation.load(), 1.0f);
    }
}

TEST (CorrelationPublication, AfterASignalStopsTheLastReadingHoldsUntilTheMeansDecay)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, 512);
    auto buffer = makeSignal (Signal::opposite, 4096);
    processInBlocks (processor, buffer, 512);
    const float lastReading = processor.outputCorrelation.load();

    bool reachedOne = false;

    // Runs up to 400 silent blocks and stops once the geometric mean of `meanLL` and `meanRR`
    // falls below 1e-9; from then on the published value must be 1.
    for (int block = 0; block < 400 && ! reachedOne; ++block)
    {
        // The filters ring on briefly after the input stops.
        auto silence = makeSignal (Signal::silence, 512);
        processInBlocks (processor, silence, 512);

        const auto& meter = processor.correlationMeter;
        reachedOne = std::sqrt (meter.meanLL * meter.meanRR) < 1e-9;

        if (! reachedOne && block > 4)
        {
            // Until the means decay, the reading must stay within 1e-4 of the last value measured
            // while the signal played.
            ASSERT_NEAR (processor.outputCorrelation.load(), lastReading, 1e-4f) << block;
        }
    }

    EXPECT_TRUE (reachedOne);
    EXPECT_EQ (processor.outputCorrelation.load(), 1.0f);
}

TEST (CorrelationPublication, ResetKeepsTargetsButStopsEveryRamp)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, 512);
    // Set after `prepareToPlay`, so the 64-sample block starts ramps and a glide that `reset` must
    // complete at once.
    applySettings (processor, { { "widthLow", 50.0f }, { "bypass", 1.0f }, { "crossoverMidHigh", 6000.0f } });

    auto buffer = makeNoise (2, 64, 10);
    processInBlocks (processor, buffer, 64);
    processor.reset();

    EXPECT_EQ (processor.sideGainLow.current, 0.5f);
    EXPECT_EQ (processor.bypassCrossfader.mix.current, 1.0f);
    EXPECT_EQ (processor.splitterLeft.currentMidHigh, std::log2 (6000.0));
    EXPECT_EQ (processor.splitterRight.countdown, 0);
}

// Everything a block starts (a crossover glide, a width ramp and a bypass ramp)
// begins on the first block here, so the output must not depend on how the
// host cuts the audio into blocks. Integrity is 0 so that the per-block
// correlation reading cannot enter the result.
class BlockIndependence : public testing::Test
{
protected:
    static juce::AudioBuffer<float> render (int maximumBlockSize, int blockSize)
    {
        TheKestrovaAudioProcessor processor;
        // Set before preparing, so integrity 0 and the wide high band are already in place at the
        // start.
        applySettings (processor, { { "integrity", 0.0f }, { "widthHigh", 180.0f } });
        processor.prepareToPlay (kSampleRate, maximumBlockSize);
        // Set after preparing, so the first block starts every ramp and glide at once, whatever
        // the block size.
        applySettings (processor, { { "widthLow", 0.0f }, { "widthMid", 60.0f }, { "bypass", 1.0f }, { "crossoverLowMid", 120.0f }, { "crossoverMidHigh", 7000.0f } });

        auto buffer = makeNoise (2, 3000, 11);
        processInBlocks (processor, buffer, blockSize);
        return buffer;
    }
};

TEST_F (BlockIndependence, SameOutputInBlocksOfAnySize)
{
    // One 3000-sample block is the reference that every smaller block size must reproduce exactly.
    const auto reference = render (3000, 3000);

    for (int blockSize : { 1, 7, 64, 512 })
        EXPECT_TRUE (bitIdentical (render (blockSize, blockSize), reference)) << blockSize;
}

TEST_F (BlockIndependence, ABlockLongerThanPreparedIsProcessedInChunks)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, 512);
    // The chunk length equals the prepared maximum block size.
    EXPECT_EQ (processor.bypassCrossfader.getChunkLength(), 512);

    // 1000-sample blocks given to a processor prepared for 512 must match a processor prepared for
    // 1000.
    EXPECT_TRUE (bitIdentical (render (512, 1000), render (1000, 1000)));
}
