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

    // False for NaN, which compares false with everything.
    inline bool isSane (double value) { return std::abs (value) <= kLargestSaneLevel; }
} // namespace SignalLimits
} // namespace KestrovaDSP
