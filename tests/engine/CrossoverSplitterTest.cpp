/*
 * Checks the three-band crossover splitter: that its bands sum flat, where each split sits, and
 * how it glides between crossover frequencies. Helpers feed a unit impulse through a prepared
 * splitter, keep each band's response and their sum, then measure magnitude either at every FFT
 * bin or at one chosen frequency. The glide tests read the splitter's own fields, which hold
 * crossover positions as log2 of Hz, and follow the call order prepare, then setTargets, then
 * processSample.
 */
#include "engine/CrossoverSplitter.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using KestrovaDSP::CrossoverSplitter;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kGlideSteps = 720; // 15 ms at 48 kHz

// The ramp length is zero, so the new targets take effect at once and the coefficients are final
// before the first sample.
CrossoverSplitter preparedSplitter (double sampleRate, float lowMidHz, float midHighHz)
{
    CrossoverSplitter splitter;
    splitter.prepare (sampleRate, 0);
    splitter.setTargets (lowMidHz, midHighHz);
    return splitter;
}

// The impulse response of each band (0 low, 1 mid, 2 high) and of their sum.
struct BandResponses
{
    // Index 3 holds the sample-by-sample sum of the three bands, whose magnitude should be 0 dB at
    // every frequency.
    std::array<std::vector<float>, 4> bands;
};

// Runs the splitter over `numSamples` samples of a constant input.
void feed (CrossoverSplitter& splitter, int numSamples, float value)
{
    for (int i = 0; i < numSamples; ++i)
    {
        float bands[3];
        splitter.processSample (value, bands);
    }
}

// A splitter is passed in rather than built here, so its filter state carries over from any
// samples it has already processed.
BandResponses impulseResponses (CrossoverSplitter& splitter, int length)
{
    BandResponses result;

    for (auto& band : result.bands)
        band.assign ((size_t) length, 0.0f);

    for (int i = 0; i < length; ++i)
    {
        float bands[3];
        // A unit impulse on the first sample only, so each band's output is its impulse response.
        splitter.processSample (i == 0 ? 1.0f : 0.0f, bands);

        for (size_t b = 0; b < 3; ++b)
            result.bands[b][(size_t) i] = bands[b];

        result.bands[3][(size_t) i] = bands[0] + bands[1] + bands[2];
    }

    return result;
}

// Magnitude in decibels at every bin of a real impulse response whose length is 2^order.
std::vector<double> magnitudeDb (const std::vector<float>& response, int order)
{
    const int size = 1 << order;
    juce::dsp::FFT fft (order);
    // The real-only transform works in place and needs twice the transform size; the response is
    // zero-padded up to that size when it is shorter.
    std::vector<float> data ((size_t) size * 2, 0.0f);
    std::copy (response.begin(), response.end(), data.begin());
    // With only non-negative frequencies asked for, the transform leaves bins 0 to size/2 as
    // interleaved real and imaginary pairs.
    fft.performRealOnlyForwardTransform (data.data(), true);

    std::vector<double> db;

    for (int bin = 0; bin <= size / 2; ++bin)
    {
        const double re = data[(size_t) bin * 2];
        const double im = data[(size_t) bin * 2 + 1];
        // Ten times the log of the squared magnitude equals twenty times the log of the magnitude,
        // so no square root is taken.
        db.push_back (10.0 * std::log10 (re * re + im * im));
    }

    return db;
}

// Magnitude in decibels of a response at one frequency, summed directly.
double magnitudeDbAt (const std::vector<float>& response, double frequency, double sampleRate)
{
    // The response's transform evaluated directly at one angular frequency, so it can be read
    // exactly at a split frequency that falls between FFT bins.
    const double w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    double re = 0.0;
    double im = 0.0;

    for (size_t n = 0; n < response.size(); ++n)
    {
        re += response[n] * std::cos (w * (double) n);
        im -= response[n] * std::sin (w * (double) n);
    }

    return 10.0 * std::log10 (re * re + im * im);
}
} // namespace

struct SplitSetting
{
    double sampleRate;
    float lowMidHz;
    float midHighHz;
};

class CrossoverSplitterResponse : public testing::TestWithParam<SplitSetting>
{
};

TEST_P (CrossoverSplitterResponse, SumOfBandsIsFlatAtEveryBin)
{
    const auto setting = GetParam();
    constexpr int order = 14;
    auto splitter = preparedSplitter (setting.sampleRate, setting.lowMidHz, setting.midHighHz);
    // A 16384-sample impulse response gives 8193 bins. The response is long enough to decay even
    // with the 60 Hz split at 44.1 kHz, so truncating it does not disturb the flatness check.
    const auto responses = impulseResponses (splitter, 1 << order);
    const auto db = magnitudeDb (responses.bands[3], order);

    for (size_t bin = 0; bin < db.size(); ++bin)
        ASSERT_NEAR (db[bin], 0.0, 1e-4) << "bin " << bin;
}

TEST_P (CrossoverSplitterResponse, EachSplitIsMinusSixDecibelsAtItsFrequency)
{
    const auto setting = GetParam();
    auto splitter = preparedSplitter (setting.sampleRate, setting.lowMidHz, setting.midHighHz);
    const auto responses = impulseResponses (splitter, 1 << 14);
    // About -6.02 dB, which is half the amplitude.
    const double expectedDb = 20.0 * std::log10 (0.5);

    // The low band is the low/mid low-pass times the mid/high allpass, so it
    // reads exactly -6.02 dB at the low/mid split; the high band is the
    // mid/high high-pass behind the low/mid high-pass, which is flat within
    // 0.001 dB a decade above its own split.
    EXPECT_NEAR (magnitudeDbAt (responses.bands[0], setting.lowMidHz, setting.sampleRate), expectedDb, 0.01);
    EXPECT_NEAR (magnitudeDbAt (responses.bands[2], setting.midHighHz, setting.sampleRate), expectedDb, 0.01);
}

// Each setting is run through both parameterised tests above.
INSTANTIATE_TEST_SUITE_P (Settings,
    CrossoverSplitterResponse,
    testing::Values (SplitSetting { 48000.0, 300.0f, 3000.0f },
        SplitSetting { 44100.0, 60.0f, 1000.0f },
        SplitSetting { 44100.0, 1000.0f, 12000.0f },
        SplitSetting { 96000.0, 137.0f, 7919.0f }));

TEST (CrossoverSplitter, SumStaysFlatWhereTheTopSplitWouldReachNyquist)
{
    // 16 kHz: the 12 kHz split is above half the sample rate.
    auto splitter = preparedSplitter (16000.0, 1000.0f, 12000.0f);
    constexpr int order = 13;
    // Order 13 gives 8192 samples, so bins 0 to 4096 cover everything up to the 8 kHz Nyquist
    // frequency.
    const auto responses = impulseResponses (splitter, 1 << order);

    for (const auto& band : responses.bands)
        for (auto sample : band)
            ASSERT_TRUE (std::isfinite (sample));

    const auto db = magnitudeDb (responses.bands[3], order);

    for (size_t bin = 0; bin < db.size(); ++bin)
        ASSERT_NEAR (db[bin], 0.0, 1e-4) << "bin " << bin;
}

TEST (CrossoverSplitter, GlideRecomputesEvery256thOctaveAndAtItsEnd)
{
    CrossoverSplitter splitter;
    splitter.prepare (kSampleRate, kGlideSteps);
    // The test takes the splitter's starting crossovers as 300 Hz and 3000 Hz. Only the low/mid
    // target moves, so the mid/high step stays zero.
    splitter.setTargets (250.0f, 3000.0f);

    const double start = std::log2 (300.0);
    const double target = std::log2 (250.0);
    EXPECT_EQ (splitter.countdown, kGlideSteps);
    EXPECT_EQ (splitter.stepMidHigh, 0.0);

    std::vector<int> recomputedAt;
    double lastApplied = splitter.appliedLowMid;

    for (int sample = 1; sample <= kGlideSteps + 50; ++sample)
    {
        float bands[3];
        splitter.processSample (0.0f, bands);

        if (splitter.appliedLowMid != lastApplied)
        {
            recomputedAt.push_back (sample);
            lastApplied = splitter.appliedLowMid;
        }
    }

    std::vector<int> expected;

    // Gliding from 300 Hz to 250 Hz covers about 0.263 octave in 720 steps, or 0.000365 octave a
    // sample. A 1/256-octave change (0.0039) is therefore crossed every 11 samples, at samples 11,
    // 22 and so on up to 715.
    for (int sample = 11; sample < kGlideSteps; sample += 11)
        expected.push_back (sample);

    // The glide's final step always recomputes, so the coefficients land exactly on the target.
    expected.push_back (kGlideSteps);

    EXPECT_EQ (recomputedAt, expected);
    EXPECT_EQ (splitter.currentLowMid, target);
    EXPECT_EQ (splitter.appliedLowMid, target);
    EXPECT_EQ (splitter.countdown, 0);
    EXPECT_GT (start - target, 0.26);
}

TEST (CrossoverSplitter, EndOfGlideMatchesAnImmediateMove)
{
    CrossoverSplitter glided;
    glided.prepare (kSampleRate, kGlideSteps);
    glided.setTargets (250.0f, 4000.0f);

    // Exactly the number of glide steps, so the glide has just ended. Its coefficients must equal,
    // bit for bit, those of a splitter placed on 250 Hz and 4000 Hz at once.
    feed (glided, kGlideSteps, 0.0f);

    const auto immediate = preparedSplitter (kSampleRate, 250.0f, 4000.0f);

    for (size_t i = 0; i < CrossoverSplitter::kNumSections; ++i)
    {
        EXPECT_EQ (glided.sections[i].b0, immediate.sections[i].b0);
        EXPECT_EQ (glided.sections[i].b1, immediate.sections[i].b1);
        EXPECT_EQ (glided.sections[i].a1, immediate.sections[i].a1);
        EXPECT_EQ (glided.sections[i].a2, immediate.sections[i].a2);
    }
}

TEST (CrossoverSplitter, TargetsRestartTheGlideOnlyWhenTheyChange)
{
    CrossoverSplitter splitter;
    splitter.prepare (kSampleRate, kGlideSteps);
    splitter.setTargets (250.0f, 3000.0f);

    feed (splitter, 100, 0.0f);

    splitter.setTargets (250.0f, 3000.0f);
    // Setting the same targets again leaves the countdown at 620, so the glide keeps going instead
    // of restarting.
    EXPECT_EQ (splitter.countdown, kGlideSteps - 100) << "the same targets continue the glide";

    const double lowMidNow = splitter.currentLowMid;
    splitter.setTargets (250.0f, 6000.0f);
    EXPECT_EQ (splitter.countdown, kGlideSteps) << "a changed target restarts both glides";
    // The new step runs from the current position, partway through the first glide, rather than
    // from the original start, spread over a full 720 steps.
    EXPECT_EQ (splitter.stepLowMid, (std::log2 (250.0) - lowMidNow) * (1.0 / kGlideSteps));
    EXPECT_GT (splitter.stepMidHigh, 0.0);
}

TEST (CrossoverSplitter, WithoutRampStepsANewTargetTakesEffectAtOnce)
{
    CrossoverSplitter splitter;
    splitter.prepare (kSampleRate, 0);
    splitter.setTargets (500.0f, 5000.0f);

    EXPECT_EQ (splitter.countdown, 0);
    EXPECT_EQ (splitter.currentLowMid, std::log2 (500.0));
    EXPECT_EQ (splitter.appliedMidHigh, std::log2 (5000.0));
}

TEST (CrossoverSplitter, FrequenciesAtOrBelowOneHertzCountAsOneHertz)
{
    CrossoverSplitter splitter;
    splitter.setTargets (0.25f, -40.0f);

    // 0.25 Hz and -40 Hz are both clamped to 1 Hz, whose log2 is 0.
    EXPECT_EQ (splitter.targetLowMid, 0.0);
    EXPECT_EQ (splitter.targetMidHigh, 0.0);
}

TEST (CrossoverSplitter, PreparePlacesTheCrossoversOnTheirTargetsAndClearsTheFilters)
{
    CrossoverSplitter splitter;
    splitter.prepare (kSampleRate, kGlideSteps);
    splitter.setTargets (200.0f, 2000.0f);

    feed (splitter, 10, 0.5f);

    // Here 661 steps is about 15 ms at 44.1 kHz. Even with a ramp, prepare jumps straight to the
    // targets and leaves no glide pending.
    splitter.prepare (44100.0, 661);

    EXPECT_EQ (splitter.currentLowMid, std::log2 (200.0));
    EXPECT_EQ (splitter.currentMidHigh, std::log2 (2000.0));
    EXPECT_EQ (splitter.countdown, 0);

    for (const auto& section : splitter.sections)
    {
        EXPECT_EQ (section.s1, 0.0);
        EXPECT_EQ (section.s2, 0.0);
    }

    const auto fresh = preparedSplitter (44100.0, 200.0f, 2000.0f);
    EXPECT_EQ (splitter.sections[0].b0, fresh.sections[0].b0);
    // Only the first and twelfth sections are compared with a fresh splitter at the new rate, so
    // the sections array must hold at least twelve entries.
    EXPECT_EQ (splitter.sections[11].a1, fresh.sections[11].a1);
}

TEST (CrossoverSplitter, BeforePrepareEverySectionPassesItsInput)
{
    CrossoverSplitter splitter;
    splitter.setTargets (200.0f, 2000.0f);

    for (float x : { 0.25f, -1.0f, 0.75f })
    {
        float bands[3];
        splitter.processSample (x, bands);
        // Before prepare, the low band carries twice the input while the other two bands each pass
        // it unchanged, so the three bands do not sum flat at this stage.
        EXPECT_EQ (bands[0], 2.0f * x) << "both compensation branches pass the low branch";
        EXPECT_EQ (bands[1], x);
        EXPECT_EQ (bands[2], x);
    }
}
