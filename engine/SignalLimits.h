#pragma once

#include <cmath>

namespace KestrovaDSP
{
// Where a sample stops being audio. Real signals, however hot, stay many orders
// of magnitude below this level; a value beyond it, or one that is not finite,
// is garbage from upstream (a broken file, a failing plug-in before this one),
// and float arithmetic on it no longer stays finite.
namespace SignalLimits
{
    // 300 dB above full scale, yet far below where float arithmetic overflows.
    inline constexpr double kLargestSaneLevel = 1.0e15;

    // The same limit for float samples: 1e15 rounds down to a float, so this is
    // the largest float that is not beyond it and a float compares with it exactly.
    inline constexpr float kLargestSaneSample = (float) kLargestSaneLevel;
    static_assert ((double) kLargestSaneSample <= kLargestSaneLevel);

    // False for NaN, which compares false with everything.
    inline bool isSane (double value) { return std::abs (value) <= kLargestSaneLevel; }

    // How many samples from the start of both channels are sane: the index of
    // the first sample that is not, in either channel, or numSamples when all
    // are. Each sample is judged on its own, so the answer for a sample never
    // depends on how the signal is cut into blocks.
    int saneLength (const float* left, const float* right, int numSamples);
} // namespace SignalLimits
} // namespace KestrovaDSP
