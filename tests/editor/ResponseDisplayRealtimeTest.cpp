#include "editor/KestrovaResponseDisplay.h"
#include "engine/ProcessorTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace ProcessorTestSupport;

// The display drains the spectrum tap and paints on the message thread while
// the audio thread keeps pushing into the tap: the audio side of that meeting
// must stay free of allocation, whatever the display does at the same time.
TEST (ResponseDisplayRealtime, ProcessBlockAllocatesNothingWhileTheDisplayRuns)
{
    constexpr int kBlockSize = 512;
    TheKestrovaAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (48000.0, kBlockSize);
    processor.prepareToPlay (48000.0, kBlockSize);

    KestrovaGUI::ResponseDisplay display (processor);
    display.setSize (470, 176);

    std::atomic<bool> stop { false };
    std::atomic<long> allocations { 0 };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
        {
        const auto noise = makeNoise (2, kBlockSize, 11);
        auto buffer = noise;
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            for (int channel = 0; channel < 2; ++channel)
                buffer.copyFrom (channel, 0, noise, channel, 0, kBlockSize);

            {
                AllocationCounter::ScopedCount count;
                processor.processBlock (buffer, midi);
                allocations += count.allocations();
            }

            ++blocks;
            // A pause between blocks, so the display's drains interleave with the pushes.
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        } });

    juce::Image image (juce::Image::ARGB, 470, 176, true);

    for (int tick = 0; tick < 90 || blocks.load() < 100; ++tick)
    {
        // Settings the display reads change under the audio thread too.
        setParameter (processor, "widthHigh", tick % 2 == 0 ? 180.0f : 60.0f);
        setParameter (processor, "crossoverLowMid", tick % 3 == 0 ? 200.0f : 400.0f);

        display.timerCallback();
        juce::Graphics g (image);
        display.paintEntireComponent (g, false);
    }

    stop.store (true);
    audio.join();

    EXPECT_GE (blocks.load(), 100);
    EXPECT_EQ (allocations.load(), 0);
    // The display really took from the tap while the audio thread filled it.
    EXPECT_GT (processor.spectrumTap.readCount.load(), (std::uint64_t) kBlockSize);
}
