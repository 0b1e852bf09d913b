// kestrova-wav-compare: exits 0 when two WAV files hold the same rate, channel count,
// length and sample bits; otherwise prints where they first differ and exits 1.
// With --differ the test is reversed: the files must not be identical.

#include "StereoWav.h"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace
{
// Enough digits to tell any two floats apart.
std::string exact (float value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.9g", (double) value);
    return text;
}

// Empty when identical, otherwise a description of the first difference.
std::string firstDifference (const StereoWav& a, const StereoWav& b)
{
    if (a.sampleRate != b.sampleRate)
        return "sample rates differ";

    if (a.channels.size() != b.channels.size())
        return "channel counts differ";

    if (a.numFrames() != b.numFrames())
        return "lengths differ: " + std::to_string (a.numFrames()) + " and " + std::to_string (b.numFrames()) + " frames";

    for (size_t channel = 0; channel < a.channels.size(); ++channel)
        for (size_t frame = 0; frame < a.numFrames(); ++frame)
            if (std::memcmp (&a.channels[channel][frame], &b.channels[channel][frame], sizeof (float)) != 0)
                return "channel " + std::to_string (channel) + ", frame " + std::to_string (frame) + ": "
                       + exact (a.channels[channel][frame]) + " and " + exact (b.channels[channel][frame]);

    return {};
}
} // namespace

int main (int argc, char* argv[])
{
    const auto mustDiffer = argc == 4 && std::strcmp (argv[1], "--differ") == 0;

    if (argc != 3 && ! mustDiffer)
    {
        std::cerr << "usage: kestrova-wav-compare [--differ] A.wav B.wav" << std::endl;
        return 2;
    }

    StereoWav a, b;

    for (auto [wav, path] : { std::pair { &a, argv[argc - 2] }, std::pair { &b, argv[argc - 1] } })
        if (const auto error = wav->read (path); ! error.empty())
        {
            std::cerr << "kestrova-wav-compare: " << error << std::endl;
            return 2;
        }

    const auto difference = firstDifference (a, b);

    if (mustDiffer == difference.empty())
    {
        std::cerr << "kestrova-wav-compare: " << (mustDiffer ? "the files are identical" : difference) << std::endl;
        return 1;
    }

    return 0;
}
