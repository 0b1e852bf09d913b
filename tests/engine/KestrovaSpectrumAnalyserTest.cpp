#include "engine/KestrovaSpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using KestrovaSpectrum::SpectrumAnalyser;
using KestrovaSpectrum::SpectrumTap;

constexpr double kTick = 1.0 / 30.0;
constexpr float kFloorDb = -140.0f;
constexpr std::uint64_t kTapCapacity = SpectrumTap::kCapacity;

int expectedFftSize (double sampleRate) { return sampleRate < 64000.0 ? 16384 : 32768; }

// A tap and an analyser driven the way the response display drives them.
struct AnalyserRig
{
    explicit AnalyserRig (double rate)
        : sampleRate (rate) {}

    bool update() { return analyser.update (tap, sampleRate, tap.epoch.load(), kTick); }

    // A full-scale sine in both channels with a whole number of periods per
    // transform, so that under the Hann window it reaches exactly its own bin
    // and the two beside it. It starts in cosine phase so that at half the
    // transform size it alternates between 1 and -1 rather than vanishing.
    void pushBinSine (int bin, int numFrames)
    {
        std::vector<float> block ((size_t) numFrames);
        const auto fftSize = expectedFftSize (sampleRate);
        for (int i = 0; i < numFrames; ++i)
        {
            const auto phase = (double) ((sent + (std::uint64_t) i) * (std::uint64_t) bin % (std::uint64_t) fftSize);
            block[(size_t) i] = (float) std::cos (juce::MathConstants<double>::twoPi * phase / fftSize);
        }
        sent += (std::uint64_t) numFrames;
        tap.push (block.data(), block.data(), numFrames);
    }

    void pushSine (double hz, int numFrames, float leftGain = 1.0f, float rightGain = 1.0f)
    {
        std::vector<float> left ((size_t) numFrames), right ((size_t) numFrames);
        for (int i = 0; i < numFrames; ++i)
        {
            const auto sample = (float) std::sin (juce::MathConstants<double>::twoPi * hz * (double) (sent + (std::uint64_t) i) / sampleRate);
            left[(size_t) i] = sample * leftGain;
            right[(size_t) i] = sample * rightGain;
        }
        sent += (std::uint64_t) numFrames;
        tap.push (left.data(), right.data(), numFrames);
    }

    void pushConstant (float value, int numFrames)
    {
        std::vector<float> block ((size_t) numFrames, value);
        tap.push (block.data(), block.data(), numFrames);
    }

    SpectrumTap tap;
    SpectrumAnalyser analyser;
    double sampleRate;
    std::uint64_t sent = 0;
};

bool allLevelsAt (const SpectrumAnalyser& analyser, float db)
{
    return std::all_of (analyser.smoothedDb.begin(), analyser.smoothedDb.end(), [db] (float level)
        { return level == db; });
}

double toDb (double power) { return 10.0 * std::log10 (power); }

double attackFor (double seconds) { return 1.0 - std::exp (-seconds / 0.05); }
} // namespace

TEST (SpectrumAnalyser, TransformSizeFollowsTheSampleRateAndReplansOnAChange)
{
    AnalyserRig rig (44100.0);

    for (const auto rate : { 44100.0, 48000.0, 63999.9, 64000.0, 96000.0, 192000.0, 22050.0 })
    {
        SCOPED_TRACE (rate);
        rig.sampleRate = rate;
        rig.pushBinSine (20, 3000);

        EXPECT_TRUE (rig.update());
        EXPECT_EQ (rig.analyser.fftSize, expectedFftSize (rate));
        EXPECT_TRUE (allLevelsAt (rig.analyser, kFloorDb));
        EXPECT_EQ (rig.tap.readCount.load(), rig.tap.writeCount.load());
    }
}

TEST (SpectrumAnalyser, WithoutASampleRateNothingIsPlannedOrDrained)
{
    AnalyserRig rig (0.0);
    rig.pushConstant (0.5f, 1000);

    for (const auto rate : { 0.0, -48000.0 })
    {
        rig.sampleRate = rate;
        rig.update();
        EXPECT_EQ (rig.analyser.fftSize, 0);
        EXPECT_EQ (rig.tap.readCount.load(), 0u);
    }
}

TEST (SpectrumAnalyser, ANewEpochDiscardsTheBacklogAndTheLevels)
{
    AnalyserRig rig (48000.0);
    ASSERT_TRUE (rig.update());

    rig.pushBinSine (100, 20000);
    ASSERT_TRUE (rig.update());
    ASSERT_GT (*std::max_element (rig.analyser.smoothedDb.begin(), rig.analyser.smoothedDb.end()), -20.0f);

    rig.pushBinSine (100, 20000);
    rig.tap.epoch.fetch_add (1);

    EXPECT_TRUE (rig.update());
    EXPECT_TRUE (allLevelsAt (rig.analyser, kFloorDb));
    EXPECT_EQ (rig.tap.readCount.load(), rig.tap.writeCount.load());

    // The discarded sine must not come back: the rings were cleared too.
    rig.pushConstant (0.0f, 1600);
    EXPECT_TRUE (rig.update());
    EXPECT_TRUE (allLevelsAt (rig.analyser, kFloorDb));
}

// Each case fills a full tap with a signal whose power spectrum is known exactly
// and reads one point: wide bands average their bins, narrow ones are
// interpolated at their centre, bin 0 (DC) is never read, and a point above
// half the sample rate reads nothing.
TEST (SpectrumAnalyser, PointLevelsFromAFullBacklog)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        int sineBin; // -1 for a constant of 1.0
        int point;
        double expectedPower;
    };

    // Bin powers of a bin-centred full-scale sine: 0.25, 1, 0.25 around its bin.
    // A constant of 1 gives 4 at bin 0 and 1 at bin 1; a signal alternating
    // between 1 and -1 likewise gives 4 at the top bin and 1 below it.
    const Case cases[] = {
        { "44.1 kHz: narrow band read near its centre, calibration", 44100.0, 25, 42, 1.0 - 0.75 * 0.01543147862037 },
        { "48 kHz: narrow band read near its centre, calibration", 48000.0, 23, 42, 0.25 + 0.75 * 0.982927670982466 },
        { "96 kHz: large transform, calibration", 96000.0, 23, 42, 0.25 + 0.75 * 0.982927670982466 },
        { "narrow band interpolated well away from the sine's bin", 48000.0, 6, 0, 1.0 - 0.75 * 0.8267 },
        { "band of two bins averages them", 48000.0, 43, 64, (1.0 + 0.25) / 2.0 },
        { "band of four bins averages them", 48000.0, 119, 99, 1.5 / 4.0 },
        { "band of 64 bins averages them", 48000.0, 2211, 200, 1.5 / 64.0 },
        { "centre below bin 1 is read at bin 1, not at DC", 768000.0, -1, 0, 1.0 },
        { "band reaching past half the rate averages up to the top bin", 22050.0, 8192, 218, 5.0 / 209.0 },
        { "centre above half the rate aims at the floor", 22050.0, 8192, 239, 1.0e-14 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalyserRig rig (c.sampleRate);
        ASSERT_TRUE (rig.update());

        if (c.sineBin < 0)
            rig.pushConstant (1.0f, SpectrumTap::kCapacity);
        else
            rig.pushBinSine (c.sineBin, SpectrumTap::kCapacity);

        ASSERT_TRUE (rig.update());
        EXPECT_EQ (rig.tap.readCount.load(), rig.tap.writeCount.load());

        const auto attack = attackFor (SpectrumTap::kCapacity / c.sampleRate);
        const auto expected = -140.0 + (toDb (c.expectedPower) + 140.0) * attack;
        EXPECT_NEAR (rig.analyser.smoothedDb[(size_t) c.point], expected, 0.02);
    }
}

// A 1 kHz sine fits no whole number of periods into the transform, so any
// frame read out of time order shows up as a step that spreads far across the
// spectrum. It is pushed in two parts: one drain chunk then crosses the end of
// the tap's ring, and the analyser's own ring does not end on a transform
// boundary. The channels' powers are averaged, so one silent channel costs 3 dB.
TEST (SpectrumAnalyser, OneKilohertzLandsOnItsPointFromEitherChannel)
{
    struct Case
    {
        const char* name;
        float leftGain;
        float rightGain;
        double dbBelowBothChannels;
    };

    const auto halfPowerDb = 10.0 * std::log10 (2.0);
    const Case cases[] = {
        { "both channels", 1.0f, 1.0f, 0.0 },
        { "left channel only", 1.0f, 0.0f, halfPowerDb },
        { "right channel only", 0.0f, 1.0f, halfPowerDb },
    };

    float bothChannelsPeak = 0.0f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalyserRig rig (48000.0);
        ASSERT_TRUE (rig.update());
        rig.pushSine (1000.0, 10007, c.leftGain, c.rightGain);
        ASSERT_TRUE (rig.update());
        rig.pushSine (1000.0, SpectrumTap::kCapacity - 3000, c.leftGain, c.rightGain);
        ASSERT_TRUE (rig.update());
        ASSERT_GT (rig.tap.writeCount.load(), kTapCapacity);

        // 20 × r^135 is the point nearest 1 kHz; 48 points are two octaves.
        const auto& levels = rig.analyser.smoothedDb;
        const auto peak = std::max_element (levels.begin(), levels.end());
        EXPECT_EQ (peak - levels.begin(), 135);

        for (int k = 0; k < SpectrumAnalyser::kNumPoints; ++k)
        {
            if (std::abs (k - 135) >= 48)
            {
                EXPECT_LE (levels[(size_t) k], *peak - 60.0f) << "point " << k;
            }
        }

        if (c.dbBelowBothChannels == 0.0)
            bothChannelsPeak = *peak;
        else
            EXPECT_NEAR (*peak, bothChannelsPeak - c.dbBelowBothChannels, 0.01);
    }
}

TEST (SpectrumAnalyser, LevelsRiseWithTheAttackAndFallWithTheReleaseTime)
{
    AnalyserRig rig (48000.0);
    ASSERT_TRUE (rig.update());

    // A single transform's worth of a bin-23 sine: point 42 aims at its
    // calibrated level from the floor with the 0.05 s attack.
    constexpr int frames = 16384;
    const auto seconds = frames / rig.sampleRate;
    const auto target = toDb (0.25 + 0.75 * 0.982927670982466);

    rig.pushBinSine (23, frames);
    ASSERT_TRUE (rig.update());
    const auto risen = -140.0 + (target + 140.0) * attackFor (seconds);
    EXPECT_NEAR (rig.analyser.smoothedDb[42], risen, 0.02);

    // Silence replaces the whole transform; the level falls with 0.4 s.
    rig.pushConstant (0.0f, frames);
    ASSERT_TRUE (rig.update());
    const auto fallen = risen + (-140.0 - risen) * (1.0 - std::exp (-seconds / 0.4));
    EXPECT_NEAR (rig.analyser.smoothedDb[42], fallen, 0.02);
}

TEST (SpectrumAnalyser, UpdatesWithoutNewAudioDecayUntilTheyReportNoChange)
{
    AnalyserRig rig (48000.0);
    ASSERT_TRUE (rig.update());
    rig.pushBinSine (23, SpectrumTap::kCapacity);
    ASSERT_TRUE (rig.update());

    const auto before = rig.analyser.smoothedDb[42];
    ASSERT_TRUE (rig.update());
    EXPECT_NEAR (rig.analyser.smoothedDb[42], before + (-140.0f - before) * 0.0799555853f, 1.0e-3);

    int ticks = 1;
    while (rig.update())
        ASSERT_LT (++ticks, 500) << "levels never settle";

    for (const auto level : rig.analyser.smoothedDb)
        EXPECT_LE (level, -139.99f);

    EXPECT_FALSE (rig.analyser.release (kTick));
}

// Input that is not audio reaches the tap unchanged, since the processor pushes
// before it processes. Each kind enters the transform as silence: the levels
// stay finite, equal those of the same input with the bad samples zeroed, and
// fall back to the floor once the audio stops.
TEST (SpectrumAnalyser, SamplesThatAreNotAudioCountAsSilence)
{
    const float badValues[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 3.0e38f, -1.0e16f };

    for (const auto bad : badValues)
    {
        AnalyserRig spoiled (48000.0), zeroed (48000.0);

        for (auto* rig : { &spoiled, &zeroed })
        {
            rig->update();
            rig->pushSine (1000.0, 4000);
        }

        spoiled.pushConstant (bad, 300);
        zeroed.pushConstant (0.0f, 300);

        for (auto* rig : { &spoiled, &zeroed })
        {
            rig->sent += 300;
            rig->pushSine (1000.0, 4000, 0.5f, 0.25f);
            rig->update();
        }

        EXPECT_EQ (spoiled.analyser.smoothedDb, zeroed.analyser.smoothedDb) << bad;
        EXPECT_TRUE (std::all_of (spoiled.analyser.smoothedDb.begin(), spoiled.analyser.smoothedDb.end(), [] (float level)
            { return std::isfinite (level); }))
            << bad;

        for (int ticks = 0; spoiled.update(); ++ticks)
            ASSERT_LT (ticks, 500) << bad << ": the levels never settle";

        EXPECT_LE (*std::max_element (spoiled.analyser.smoothedDb.begin(), spoiled.analyser.smoothedDb.end()), -139.99f) << bad;
    }
}
