#include "tools/DemoSignal.h"

#include <array>
#include <cmath>

namespace DemoSignal
{
namespace
{
    struct BandTones
    {
        double centreHz;
        double wideHz;
    };

    // Well inside the low, mid and high bands at the default crossovers (300 Hz and 3 kHz).
    constexpr std::array<BandTones, 3> kBands { { { 60.0, 150.0 }, { 500.0, 1200.0 }, { 5000.0, 8000.0 } } };

    // Six tones at this level peak below -4 dBFS together.
    constexpr double kToneLevel = 0.1;
    // The wide tones rise, fall and rise again, ending at full strength so that the last
    // correlation the processor publishes reflects them.
    constexpr double kSwellSeconds = kSeconds * 2.0 / 3.0;
    // Short fades keep the ends from clicking.
    constexpr double kFadeSeconds = 0.02;

    double fadeGain (int sample, int length, int fadeLength)
    {
        const auto distanceToEdge = juce::jmin (sample, length - 1 - sample);
        return distanceToEdge >= fadeLength ? 1.0 : (double) distanceToEdge / (double) fadeLength;
    }
} // namespace

juce::AudioBuffer<float> generate (double sampleRate)
{
    const auto length = (int) std::lround (kSeconds * sampleRate);
    const auto fadeLength = (int) std::lround (kFadeSeconds * sampleRate);
    const auto twoPi = juce::MathConstants<double>::twoPi;
    const auto quarterCycle = juce::MathConstants<double>::halfPi;

    juce::AudioBuffer<float> buffer (2, length);

    for (int n = 0; n < length; ++n)
    {
        const auto t = (double) n / sampleRate;
        const auto swell = 0.5 - 0.5 * std::cos (twoPi * t / kSwellSeconds);
        double left = 0.0;
        double right = 0.0;

        for (const auto& band : kBands)
        {
            const auto centre = kToneLevel * std::sin (twoPi * band.centreHz * t);
            const auto widePhase = twoPi * band.wideHz * t;
            left += centre + kToneLevel * swell * std::sin (widePhase);
            right += centre + kToneLevel * swell * std::sin (widePhase + quarterCycle);
        }

        const auto gain = fadeGain (n, length, fadeLength);
        buffer.setSample (0, n, (float) (gain * left));
        buffer.setSample (1, n, (float) (gain * right));
    }

    return buffer;
}
} // namespace DemoSignal
