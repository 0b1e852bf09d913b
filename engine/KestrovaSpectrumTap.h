#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

namespace KestrovaSpectrum
{
// Carries the plug-in's input from the audio thread to the spectrum display
// without a lock: the audio thread is the only writer of writeCount and the
// message thread the only writer of readCount, so each side can trust the
// other's counter once it has seen it with acquire.
struct SpectrumTap
{
    // Enough for about 2.7 s at 48 kHz, so a display that misses a few timer
    // ticks still finds everything it needs for one transform.
    static constexpr int kCapacity = 1 << 17;

    SpectrumTap();

    // Audio thread only. Keeps the newest frames of a block that does not fit;
    // never waits and never allocates.
    void push (const float* left, const float* right, int numFrames) noexcept;

    juce::HeapBlock<float> bufferLeft;
    juce::HeapBlock<float> bufferRight;
    std::atomic<std::uint64_t> writeCount { 0 };
    std::atomic<std::uint64_t> readCount { 0 };
    std::atomic<bool> enabled { false };
    std::atomic<double> sampleRate { 0.0 };
    std::atomic<std::uint32_t> epoch { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumTap)
};
} // namespace KestrovaSpectrum
