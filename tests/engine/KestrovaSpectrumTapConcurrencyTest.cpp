#include "engine/KestrovaSpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
using KestrovaSpectrum::SpectrumAnalyser;
using KestrovaSpectrum::SpectrumTap;

constexpr std::uint64_t kCapacity = SpectrumTap::kCapacity;

// The producer numbers every frame it offers. A float holds integers up to 2^24
// exactly, so the number is split across the two channels: left the low 24
// bits, right the rest. A torn or misplaced frame cannot decode to a number in
// sequence.
constexpr std::uint64_t kLowBits = 1u << 24;

std::uint64_t decode (float left, float right)
{
    return (std::uint64_t) right * kLowBits + (std::uint64_t) left;
}

// Failures seen on either thread, reported once both have stopped.
struct Findings
{
    std::atomic<int> count { 0 };
    std::string first;

    void add (const std::string& what)
    {
        if (count.fetch_add (1) == 0)
            first = what;
    }
};

void checkInvariant (const SpectrumTap& tap, std::uint64_t written, std::uint64_t read, Findings& findings, const char* who)
{
    if (written < read || written - read > kCapacity)
        findings.add (std::string (who) + ": writeCount " + std::to_string (written) + ", readCount " + std::to_string (read));
}

// The audio thread's side: blocks of every size from one frame to more than the
// whole ring, pushed only while the tap is enabled, with an occasional
// re-preparation between blocks as a host would do.
void produce (SpectrumTap& tap, const std::atomic<bool>& running, Findings& findings)
{
    constexpr int maxBlock = SpectrumTap::kCapacity + 4096;
    std::vector<float> left (maxBlock), right (maxBlock);
    juce::Random random (17);
    std::uint64_t offered = 0;

    while (running.load (std::memory_order_acquire))
    {
        const auto shape = random.nextInt (100);
        const auto numFrames = shape < 90   ? 1 + random.nextInt (2048)
                               : shape < 99 ? 1 + random.nextInt (32768)
                                            : 1 + random.nextInt (maxBlock);

        for (int i = 0; i < numFrames; ++i)
        {
            const auto index = offered + (std::uint64_t) i;
            left[(size_t) i] = (float) (index % kLowBits);
            right[(size_t) i] = (float) (index / kLowBits);
        }
        offered += (std::uint64_t) numFrames;

        if (tap.enabled.load (std::memory_order_acquire))
            tap.push (left.data(), right.data(), numFrames);

        checkInvariant (tap, tap.writeCount.load (std::memory_order_relaxed), tap.readCount.load (std::memory_order_acquire), findings, "producer");

        if (random.nextInt (500) == 0)
        {
            tap.sampleRate.store (random.nextBool() ? 48000.0 : 96000.0, std::memory_order_release);
            tap.epoch.fetch_add (1, std::memory_order_release);
        }
    }
}

// Reads like the analyser does and checks each frame against the producer's
// numbering: strictly increasing, and never behind its own position in the tap.
struct CheckingReader
{
    std::uint64_t drain (SpectrumTap& tap, int maxFrames, Findings& findings)
    {
        const auto read = tap.readCount.load (std::memory_order_relaxed);
        const auto written = tap.writeCount.load (std::memory_order_acquire);
        checkInvariant (tap, written, read, findings, "consumer");

        const auto chunk = std::min (written - read, (std::uint64_t) maxFrames);
        for (std::uint64_t i = 0; i < chunk; ++i)
        {
            const auto slot = (read + i) % kCapacity;
            const auto index = decode (tap.bufferLeft[slot], tap.bufferRight[slot]);

            if ((haveLast && index <= last) || index < read + i)
                findings.add ("frame " + std::to_string (read + i) + " reads as " + std::to_string (index) + " after " + std::to_string (last));

            last = index;
            haveLast = true;
        }

        tap.readCount.store (read + chunk, std::memory_order_release);
        return chunk;
    }

    std::uint64_t last = 0;
    bool haveLast = false;
};
} // namespace

TEST (SpectrumTapConcurrency, FramesArriveInOrderWhileTheConsumerEnablesDrainsAndResets)
{
    SpectrumTap tap;
    SpectrumAnalyser analyser;
    Findings findings;
    std::atomic<bool> running { true };

    tap.sampleRate.store (48000.0);
    tap.enabled.store (true, std::memory_order_release);

    std::thread producer ([&]
        { produce (tap, running, findings); });

    CheckingReader reader;
    juce::Random random (23);
    std::uint64_t framesChecked = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (1500);

    while (std::chrono::steady_clock::now() < deadline)
    {
        const auto action = random.nextInt (100);

        if (action < 80)
        {
            framesChecked += reader.drain (tap, 1 + random.nextInt (8192), findings);
        }
        else if (action < 90)
        {
            analyser.update (tap, tap.sampleRate.load (std::memory_order_acquire), tap.epoch.load (std::memory_order_acquire), 1.0 / 30.0);
        }
        else if (action < 95)
        {
            // What a display does when it closes and another opens.
            tap.enabled.store (false, std::memory_order_release);
            std::this_thread::yield();
            tap.readCount.store (tap.writeCount.load (std::memory_order_acquire), std::memory_order_release);
            tap.enabled.store (true, std::memory_order_release);
        }
        else
        {
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    }

    running.store (false, std::memory_order_release);
    producer.join();

    EXPECT_EQ (findings.count.load(), 0) << findings.first;
    EXPECT_GT (framesChecked, kCapacity) << "the reader saw too little traffic to tell anything";
    checkInvariant (tap, tap.writeCount.load(), tap.readCount.load(), findings, "after the run");
    EXPECT_EQ (findings.count.load(), 0) << findings.first;
}
