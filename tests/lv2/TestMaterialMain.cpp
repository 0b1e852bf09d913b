// kestrova-test-material: writes deterministic stereo test material as 32-bit float WAV.
// It moves through the situations the processor must handle: partly correlated noise,
// wide tones in each band, a signal in one channel only, silence, and anti-phase content.
//
//   kestrova-test-material OUT.wav SAMPLE_RATE SECONDS

#include "StereoWav.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace
{
// A small fixed generator: the material must be the same on every machine.
class Noise
{
public:
    float next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return (float) ((double) (state >> 11) / 9007199254740992.0 * 2.0 - 1.0);
    }

private:
    uint64_t state = 0x9e3779b97f4a7c15ull;
};

constexpr double kTwoPi = 6.283185307179586;
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::cerr << "usage: kestrova-test-material OUT.wav SAMPLE_RATE SECONDS" << std::endl;
        return 2;
    }

    StereoWav wav;
    wav.sampleRate = std::atof (argv[2]);
    const auto numFrames = (size_t) std::lround (std::atof (argv[3]) * wav.sampleRate);
    wav.channels.assign (2, std::vector<float> (numFrames));

    Noise noise;

    for (size_t n = 0; n < numFrames; ++n)
    {
        const auto t = (double) n / wav.sampleRate;
        const auto section = (int) (5.0 * (double) n / (double) numFrames); // five equal parts
        const auto shared = noise.next();
        const auto own = noise.next();
        auto& left = wav.channels[0][n];
        auto& right = wav.channels[1][n];

        switch (section)
        {
            case 0: // partly correlated noise
                left = 0.3f * shared + 0.1f * own;
                right = 0.3f * shared - 0.1f * own;
                break;
            case 1: // quadrature tones in the low, mid and high bands
                left = (float) (0.2 * (std::sin (kTwoPi * 110.0 * t) + std::sin (kTwoPi * 900.0 * t) + std::sin (kTwoPi * 7000.0 * t)));
                right = (float) (0.2 * (std::cos (kTwoPi * 110.0 * t) + std::cos (kTwoPi * 900.0 * t) + std::cos (kTwoPi * 7000.0 * t)));
                break;
            case 2: // one channel only
                left = 0.4f * shared;
                right = 0.0f;
                break;
            case 3: // silence
                left = right = 0.0f;
                break;
            default: // anti-phase tone over a little noise
                left = (float) (0.5 * std::sin (kTwoPi * 440.0 * t)) + 0.05f * own;
                right = -left + 0.05f * shared;
                break;
        }
    }

    if (const auto error = wav.writeFloat (argv[1]); ! error.empty())
    {
        std::cerr << "kestrova-test-material: " << error << std::endl;
        return 1;
    }

    return 0;
}
