/*
 * Checks the processor's spectrum tap, the ring that carries audio to the response display. One
 * test runs single blocks and checks that processBlock copies each frame of the unprocessed input
 * into the tap's left and right buffers, and only once the tap is enabled. Another checks that
 * each prepareToPlay stores the sample rate, and that it and reset each advance the epoch by one.
 * The last feeds the tap to an analyser and checks that, after either kind of restart, the
 * analyser's levels fall to the floor and the backlog counts as read.
 */
#include "ProcessorTestSupport.h"

#include "engine/KestrovaSpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ProcessorTestSupport;

namespace
{
bool analyserUpdate (KestrovaSpectrum::SpectrumAnalyser& analyser, TheKestrovaAudioProcessor& processor)
{
    auto& tap = processor.spectrumTap;
    // Hands the analyser the rate and epoch that the processor last stored in the tap, with a step
    // of one thirtieth of a second.
    return analyser.update (tap, tap.sampleRate.load(), tap.epoch.load(), 1.0 / 30.0);
}
} // namespace

TEST (ProcessorSpectrumTap, TakesTheUnprocessedInputOnlyWhileEnabled)
{
    struct Case
    {
        const char* name;
        int numChannels;
        int numSamples;
        bool enabled;
        int expectedFrames;
    };

    // A mono block is expected in both the left and right buffers. A block of 1500 samples, about
    // three times the prepared 512, is still taken whole. An empty block writes nothing. A
    // disabled tap leaves writeCount at zero.
    const Case cases[] = {
        { "stereo block", 2, 300, true, 300 },
        { "mono block feeds both sides", 1, 300, true, 300 },
        { "block larger than prepared", 2, 1500, true, 1500 },
        { "empty block", 2, 0, true, 0 },
        { "tap disabled", 2, 300, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TheKestrovaAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        // Wide enough that the output differs plainly from the input.
        setParameter (processor, "widthMid", 200.0f);

        if (c.enabled)
            enableSpectrumTap (processor);

        // The buffer is processed in place, so the untouched copy is what the tap's frames must
        // equal. With widthMid at 200 the processed output could not pass as the input.
        const auto input = makeNoise (c.numChannels, c.numSamples, 5);
        auto buffer = input;
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        const auto& tap = processor.spectrumTap;
        // A fresh processor starts its count at zero, so writeCount here is the number of frames
        // this one block wrote.
        ASSERT_EQ (tap.writeCount.load(), (std::uint64_t) c.expectedFrames);

        // With one channel, the right buffer is compared with channel 0 as well.
        const auto rightChannel = c.numChannels > 1 ? 1 : 0;
        for (int i = 0; i < c.expectedFrames; ++i)
        {
            ASSERT_EQ (tap.bufferLeft[i], input.getSample (0, i)) << "frame " << i;
            ASSERT_EQ (tap.bufferRight[i], input.getSample (rightChannel, i)) << "frame " << i;
        }
    }
}

TEST (ProcessorSpectrumTap, PrepareStoresTheRateAndEveryRestartAdvancesTheEpoch)
{
    TheKestrovaAudioProcessor processor;
    const auto& tap = processor.spectrumTap;

    processor.prepareToPlay (44100.0, 256);
    EXPECT_EQ (tap.sampleRate.load(), 44100.0);
    // The first prepare leaves the epoch at 1, and every later prepare or reset adds one.
    EXPECT_EQ (tap.epoch.load(), 1u);

    processor.prepareToPlay (96000.0, 256);
    EXPECT_EQ (tap.sampleRate.load(), 96000.0);
    EXPECT_EQ (tap.epoch.load(), 2u);

    // reset keeps the stored rate and only moves the epoch on.
    processor.reset();
    EXPECT_EQ (tap.sampleRate.load(), 96000.0);
    EXPECT_EQ (tap.epoch.load(), 3u);
}

TEST (ProcessorSpectrumTap, AfterARestartTheAnalyserStartsFromTheFloor)
{
    // Captureless lambdas convert to plain function pointers, so both restarts share one table.
    const std::pair<const char*, void (*) (TheKestrovaAudioProcessor&)> restarts[] = {
        { "prepareToPlay", [] (TheKestrovaAudioProcessor& p)
            { p.prepareToPlay (48000.0, 512); } },
        { "reset", [] (TheKestrovaAudioProcessor& p)
            { p.reset(); } },
    };

    for (const auto& [name, restart] : restarts)
    {
        SCOPED_TRACE (name);
        TheKestrovaAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        enableSpectrumTap (processor);

        KestrovaSpectrum::SpectrumAnalyser analyser;
        ASSERT_TRUE (analyserUpdate (analyser, processor));

        auto audio = makeNoise (2, 20000, 9);
        processInBlocks (processor, audio, 512);
        ASSERT_TRUE (analyserUpdate (analyser, processor));
        ASSERT_GT (*std::max_element (analyser.smoothedDb.begin(), analyser.smoothedDb.end()), -100.0f);

        // This second batch is never read, so a backlog waits in the tap when the restart comes.
        audio = makeNoise (2, 20000, 10);
        processInBlocks (processor, audio, 512);
        restart (processor);

        EXPECT_TRUE (analyserUpdate (analyser, processor));
        // Every level sits at exactly -140, so nothing from before the restart is carried over or
        // smoothed in.
        EXPECT_TRUE (std::all_of (analyser.smoothedDb.begin(), analyser.smoothedDb.end(), [] (float level)
            { return level == -140.0f; }));
        // Equal counts show that the analyser dropped the backlog it found after the restart.
        EXPECT_EQ (processor.spectrumTap.readCount.load(), processor.spectrumTap.writeCount.load());
    }
}
