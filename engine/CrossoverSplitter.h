#pragma once

#include <array>

namespace KestrovaDSP
{
// Splits one channel into low, mid and high bands with two fourth-order
// Linkwitz-Riley crossovers. The low band also runs through the mid/high
// allpass so that the three bands always sum to an allpass of the input.
// Crossover frequencies are kept in octaves above 1 Hz and glide linearly in
// octaves; coefficients are recomputed only every 1/256 octave of a glide.
class CrossoverSplitter
{
public:
    // One second-order section in transposed direct form II, coefficients
    // already divided by a0. The initial section passes its input through.
    struct Biquad
    {
        double b0 = 1.0;
        double b1 = 0.0;
        double b2 = 0.0;
        double a1 = 0.0;
        double a2 = 0.0;
        double s1 = 0.0;
        double s2 = 0.0;

        float process (double input)
        {
            const double y = b0 * input + s1;
            s1 = b1 * input - a1 * y + s2;
            s2 = b2 * input - a2 * y;
            return (float) y;
        }
    };

    // One split's second-order Butterworth low-pass and high-pass sections,
    // already divided by a0. Both have b2 = b0 and share their poles.
    struct SplitDesign
    {
        double lowB0, lowB1, highB0, highB1, a1, a2;
    };

    // The split the sections use at a crossover frequency in hertz; the response
    // display evaluates these same sections to draw what the splitter does.
    static SplitDesign designSplit (double frequencyHz, double sampleRate);

    // Section roles: 0-1 low-pass and 2-3 high-pass at the low/mid split;
    // 4-5 low-pass and 6-7 high-pass at the mid/high split on the upper branch;
    // 8-9 low-pass and 10-11 high-pass at the mid/high split on the low branch.
    static constexpr int kNumSections = 12;

    // A glide recomputes the coefficients once a split has moved this far (octaves).
    static constexpr double kRecomputeDistance = 1.0 / 256.0;

    CrossoverSplitter();

    void prepare (double newSampleRate, int newRampSteps);
    void reset();
    void setTargets (float lowMidHz, float midHighHz);
    void updateCoefficients();
    void processSample (float input, float* bands);

    // Advances the glide by one sample; true when it recomputed the coefficients.
    bool advanceGlide();

    double sampleRate = 0.0;
    double currentLowMid;
    double targetLowMid;
    double currentMidHigh;
    double targetMidHigh;
    double stepLowMid = 0.0;
    double stepMidHigh = 0.0;
    double appliedLowMid;
    double appliedMidHigh;
    int rampSteps = 0;
    int countdown = 0;
    std::array<Biquad, kNumSections> sections {};
};
} // namespace KestrovaDSP
