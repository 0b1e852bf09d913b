/*
 * Builds the twelve biquad sections from two Butterworth split designs and glides the two
 * crossover frequencies in octaves. setTargets starts a glide of rampSteps samples, or jumps at
 * once when rampSteps is zero. advanceGlide, called once per sample by processSample, moves the
 * current values and redesigns only on the final step or once a value has drifted
 * kRecomputeDistance from the values last applied. prepare must supply a sample rate first: until
 * then updateCoefficients leaves the sections passing their input through.
 */
#include "engine/CrossoverSplitter.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace KestrovaDSP
{
namespace
{
    constexpr double kInitialLowMidHz = 300.0;
    constexpr double kInitialMidHighHz = 3000.0;

    // The bilinear Butterworth design degenerates at and above half the sample
    // rate (at exactly Nyquist its poles sit on the unit circle). Below 24 kHz
    // the top of the mid/high range gets there, so the frequency used for the
    // coefficients is held a little below Nyquist. At 44.1 kHz and above no
    // crossover setting comes near this limit, so it never changes a result there.
    constexpr double kHighestDesignFrequencyPerSampleRate = 0.45;

    // The low-pass and high-pass of a split share their poles (a1, a2); every section has b2 = b0.
    void setSection (CrossoverSplitter::Biquad& section, double b0, double b1, const CrossoverSplitter::SplitDesign& k)
    {
        section.b0 = b0;
        section.b1 = b1;
        section.b2 = b0;
        section.a1 = k.a1;
        section.a2 = k.a2;
    }

    void setLowPass (CrossoverSplitter::Biquad& section, const CrossoverSplitter::SplitDesign& k) { setSection (section, k.lowB0, k.lowB1, k); }
    void setHighPass (CrossoverSplitter::Biquad& section, const CrossoverSplitter::SplitDesign& k) { setSection (section, k.highB0, k.highB1, k); }
} // namespace

CrossoverSplitter::SplitDesign CrossoverSplitter::designSplit (double frequencyHz, double sampleRate)
{
    // At 32 kHz the limit is 14.4 kHz, so a 16 kHz request is designed at 14.4 kHz instead.
    const double f = std::min (frequencyHz, sampleRate * kHighestDesignFrequencyPerSampleRate);
    const double w = f * juce::MathConstants<double>::twoPi / sampleRate;
    const double s = std::sin (w);
    const double c = std::cos (w);
    // This alpha is sin w / (2Q) with Q = 1/√2, the Butterworth value; two such sections in
    // cascade make the fourth-order Linkwitz-Riley split.
    const double alpha = s / std::sqrt (2.0);
    const double a0 = 1.0 + alpha;

    SplitDesign k;
    k.lowB0 = ((1.0 - c) / 2.0) / a0;
    k.lowB1 = (1.0 - c) / a0;
    k.highB0 = ((1.0 + c) / 2.0) / a0;
    k.highB1 = -(1.0 + c) / a0;
    k.a1 = -2.0 * c / a0;
    k.a2 = (1.0 - alpha) / a0;
    return k;
}

CrossoverSplitter::CrossoverSplitter()
    : currentLowMid (std::log2 (kInitialLowMidHz))
    , targetLowMid (currentLowMid)
    , currentMidHigh (std::log2 (kInitialMidHighHz))
    , targetMidHigh (currentMidHigh)
    , appliedLowMid (currentLowMid)
    , appliedMidHigh (currentMidHigh)
{
}

void CrossoverSplitter::prepare (double newSampleRate, int newRampSteps)
{
    sampleRate = newSampleRate;
    rampSteps = newRampSteps;
    reset();
}

void CrossoverSplitter::reset()
{
    currentLowMid = targetLowMid;
    currentMidHigh = targetMidHigh;
    countdown = 0;
    updateCoefficients();

    for (auto& section : sections)
    {
        section.s1 = 0.0;
        section.s2 = 0.0;
    }
}

void CrossoverSplitter::setTargets (float lowMidHz, float midHighHz)
{
    // Clamping to 1 Hz keeps each log2 at 0 octaves or above, so a zero or negative frequency
    // gives no infinite or undefined target.
    const double t1 = std::log2 ((double) std::max (1.0f, lowMidHz));
    const double t2 = std::log2 ((double) std::max (1.0f, midHighHz));

    // Unchanged targets return here, so repeated calls do not restart a glide already under way.
    if (t1 == targetLowMid && t2 == targetMidHigh)
        return;

    targetLowMid = t1;
    targetMidHigh = t2;

    if (rampSteps > 0)
    {
        countdown = rampSteps;
        // With rampSteps 4 and a move from 300 Hz to 600 Hz, one octave, each step adds 0.25
        // octave.
        const double r = 1.0 / rampSteps;
        stepLowMid = (t1 - currentLowMid) * r;
        stepMidHigh = (t2 - currentMidHigh) * r;
        return;
    }

    currentLowMid = targetLowMid;
    currentMidHigh = targetMidHigh;
    countdown = 0;
    updateCoefficients();
}

void CrossoverSplitter::updateCoefficients()
{
    if (sampleRate <= 0.0)
        return;

    appliedLowMid = currentLowMid;
    appliedMidHigh = currentMidHigh;

    const auto lowMid = designSplit (std::pow (2.0, currentLowMid), sampleRate);
    const auto midHigh = designSplit (std::pow (2.0, currentMidHigh), sampleRate);

    setLowPass (sections[0], lowMid);
    setLowPass (sections[1], lowMid);
    setHighPass (sections[2], lowMid);
    setHighPass (sections[3], lowMid);

    // Runs for i = 4 and i = 8, giving the upper branch's sections 4-7 and the low branch's
    // sections 8-11 the same mid/high design.
    for (int i = 4; i < kNumSections; i += 4)
    {
        setLowPass (sections[(size_t) i], midHigh);
        setLowPass (sections[(size_t) i + 1], midHigh);
        setHighPass (sections[(size_t) i + 2], midHigh);
        setHighPass (sections[(size_t) i + 3], midHigh);
    }
}

bool CrossoverSplitter::advanceGlide()
{
    if (countdown <= 0)
        return false;

    // The last step lands on the targets exactly, so rounding in the summed steps cannot leave the
    // glide short, and it always redesigns.
    if (--countdown == 0)
    {
        currentLowMid = targetLowMid;
        currentMidHigh = targetMidHigh;
        updateCoefficients();
        return true;
    }

    currentLowMid += stepLowMid;
    currentMidHigh += stepMidHigh;

    // With a step of 1/1024 octave, the 1/256-octave distance is reached every fourth sample,
    // which triggers a recompute.
    if (std::abs (currentLowMid - appliedLowMid) >= kRecomputeDistance
        || std::abs (currentMidHigh - appliedMidHigh) >= kRecomputeDistance)
    {
        updateCoefficients();
        return true;
    }

    return false;
}

void CrossoverSplitter::processSample (float input, float* bands)
{
    advanceGlide();

    auto& s = sections;
    const float lowBranch = s[1].process (s[0].process (input));
    const float upperBranch = s[3].process (s[2].process (input));

    const float lowThroughLowPass = s[9].process (s[8].process (lowBranch));
    const float lowThroughHighPass = s[11].process (s[10].process (lowBranch));
    bands[0] = lowThroughLowPass + lowThroughHighPass;
    bands[1] = s[5].process (s[4].process (upperBranch));
    bands[2] = s[7].process (s[6].process (upperBranch));
}
} // namespace KestrovaDSP
