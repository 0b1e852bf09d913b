#pragma once

#include "engine/KestrovaSpectrumTap.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace KestrovaSpectrum
{
// Turns the tap's input into smoothed levels at log-spaced frequencies for the
// response display. Message thread only; it allocates only when it plans for a
// new sample rate.
class SpectrumAnalyser
{
public:
    static constexpr int kNumPoints = 240;

    // A point's band and centre, measured in transform bins.
    struct PointBins
    {
        float lo = 0.0f;
        float hi = 0.0f;
        float centre = 0.0f;
    };

    SpectrumAnalyser() = default;

    // Drains the tap and refreshes the levels; true when smoothedDb changed or
    // was reset, so the caller knows to redraw.
    bool update (SpectrumTap& tap, double sampleRate, unsigned int epoch, double elapsedSeconds);

    // Lets every level fall towards the floor; true when any level moved.
    bool release (double elapsedSeconds);

    // 0 until the first update with a valid sample rate; nothing is drawn until then.
    int fftSize = 0;
    std::array<float, kNumPoints> smoothedDb {};

private:
    void plan (double newSampleRate);
    void resetTo (SpectrumTap& tap, std::uint32_t epoch);
    std::uint64_t drain (SpectrumTap& tap);
    void appendToRings (int numFrames);
    void accumulatePower (const std::vector<float>& ring);
    double levelAt (const PointBins& bins) const;

    double sampleRate = 0.0;
    int fftOrder = 0;
    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<float> window;
    std::vector<float> ringLeft;
    std::vector<float> ringRight;
    int ringPos = 0;
    std::vector<float> fftData;
    std::vector<float> power;
    std::vector<float> scratchLeft;
    std::vector<float> scratchRight;
    std::uint32_t lastEpoch = 0;
    bool primed = false;
    std::array<PointBins, kNumPoints> points {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumAnalyser)
};
} // namespace KestrovaSpectrum
