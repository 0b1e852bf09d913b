// kestrova-recovery-check: the files and the verdict of the bad-input checks in a real LV2
// host.
//
//   kestrova-recovery-check spoil KIND FRAME BLOCK MATERIAL.wav SPOILED.wav SUFFIX.wav
//   kestrova-recovery-check check KIND FRAME BLOCK CLEAN.wav SPOILED.wav FRESH.wav
//
// spoil writes the material with a defect of the given KIND from FRAME on, and the
// material from the first block after the defect, which a fresh instance renders. check
// takes the renders of the material, of the spoiled material and of that suffix, all in
// blocks of BLOCK frames: before the defect the spoiled render must equal the clean one to
// the bit; it must be finite throughout; and from the block after the defect on it must
// equal the fresh instance's render to the bit, and not be silent.

#include "StereoWav.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <string>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kHuge = 3.0e38f;

// A defect: how many frames it spans and the value of each channel in each of them.
struct Defect
{
    size_t length;
    std::function<float (size_t channel, size_t frame)> value;
};

const std::map<std::string, Defect>& defects()
{
    static const std::map<std::string, Defect> table {
        { "nan-left", { 1, [] (size_t channel, size_t) -> float
                          { return channel == 0 ? kNaN : 0.0f; } } },
        { "inf-right", { 1, [] (size_t channel, size_t) -> float
                           { return channel == 1 ? kInfinity : 0.0f; } } },
        { "minus-inf-both", { 1, [] (size_t, size_t) -> float
                                { return -kInfinity; } } },
        { "huge-burst", { 100, [] (size_t, size_t frame) -> float
                            { return frame % 3 == 0 ? -kHuge : kHuge; } } },
        { "nan-block", { 512, [] (size_t, size_t) -> float
                           { return kNaN; } } },
    };
    return table;
}

bool same (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

// The first frame in [from, to) of `a` that differs from frame (i - offset) of `b`, or `to`.
size_t firstDifference (const StereoWav& a, const StereoWav& b, size_t from, size_t to, size_t offset)
{
    for (size_t frame = from; frame < to; ++frame)
        for (size_t channel = 0; channel < 2; ++channel)
            if (! same (a.channels[channel][frame], b.channels[channel][frame - offset]))
                return frame;

    return to;
}

std::string spoil (const Defect& defect, size_t first, size_t recovered, const std::string& material, const std::string& spoiledPath, const std::string& suffixPath)
{
    StereoWav wav;

    if (auto error = wav.read (material); ! error.empty())
        return error;

    if (recovered >= wav.numFrames())
        return "the defect leaves no material after it";

    StereoWav suffix { { {}, {} }, wav.sampleRate };

    for (size_t channel = 0; channel < 2; ++channel)
    {
        auto& samples = wav.channels[channel];
        suffix.channels[channel].assign (samples.begin() + (long) recovered, samples.end());

        for (size_t i = 0; i < defect.length; ++i)
            samples[first + i] = defect.value (channel, i);
    }

    if (auto error = wav.writeFloat (spoiledPath); ! error.empty())
        return error;

    return suffix.writeFloat (suffixPath);
}

std::string check (size_t first, size_t recovered, const std::string& cleanPath, const std::string& spoiledPath, const std::string& freshPath)
{
    StereoWav clean, spoiled, fresh;

    for (auto [wav, path] : { std::pair { &clean, cleanPath }, std::pair { &spoiled, spoiledPath }, std::pair { &fresh, freshPath } })
        if (auto error = wav->read (path); ! error.empty())
            return error;

    if (spoiled.numFrames() != clean.numFrames() || fresh.numFrames() + recovered != spoiled.numFrames())
        return "the renders have unexpected lengths";

    if (const auto frame = firstDifference (spoiled, clean, 0, first, 0); frame != first)
        return "before the defect, frame " + std::to_string (frame) + " differs from the clean render";

    float loudest = 0.0f;

    for (size_t channel = 0; channel < 2; ++channel)
        for (size_t frame = 0; frame < spoiled.numFrames(); ++frame)
        {
            const auto sample = spoiled.channels[channel][frame];

            if (! std::isfinite (sample))
                return "frame " + std::to_string (frame) + " is not finite";

            if (frame >= recovered)
                loudest = std::max (loudest, std::abs (sample));
        }

    if (const auto frame = firstDifference (spoiled, fresh, recovered, spoiled.numFrames(), recovered); frame != spoiled.numFrames())
        return "after the recovery, frame " + std::to_string (frame) + " differs from a fresh instance's render";

    if (loudest < 0.01f)
        return "the output after the recovery is silent";

    return {};
}

bool readSize (const char* text, size_t& result)
{
    char* end = nullptr;
    const auto value = std::strtol (text, &end, 10);
    result = (size_t) value;
    return *text != '\0' && *end == '\0' && value > 0;
}
} // namespace

int main (int argc, char* argv[])
{
    size_t first = 0, block = 0;
    const auto defect = argc == 8 ? defects().find (argv[2]) : defects().end();
    const std::string mode = argc == 8 ? argv[1] : "";

    if (defect == defects().end() || (mode != "spoil" && mode != "check") || ! readSize (argv[3], first) || ! readSize (argv[4], block))
    {
        std::cerr << "usage: kestrova-recovery-check spoil|check KIND FRAME BLOCK A.wav B.wav C.wav" << std::endl;
        return 2;
    }

    // The processor starts afresh at the end of the block that holds the defect's last frame.
    const auto recovered = ((first + defect->second.length - 1) / block + 1) * block;
    const auto error = mode == "spoil" ? spoil (defect->second, first, recovered, argv[5], argv[6], argv[7])
                                       : check (first, recovered, argv[5], argv[6], argv[7]);

    if (! error.empty())
    {
        std::cerr << "kestrova-recovery-check: " << error << std::endl;
        return 1;
    }

    return 0;
}
