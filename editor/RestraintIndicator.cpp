#include "editor/RestraintIndicator.h"

#include <algorithm>
#include <cmath>

namespace KestrovaGUI::RestraintIndicator
{
namespace
{
    // Integrity never touches a band at or below 100 %.
    constexpr float kUnchangedWidth = 100.0f;

    // Input that stops for longer than this counts as a stopped transport.
    constexpr double kQuietSeconds = 0.15;

    // Below 0.05 dB the indicator stays dark; 1.6 dB is the scale of its rise.
    constexpr float kThresholdDb = 0.05f;
    constexpr float kScaleDb = 1.6f;

    constexpr double kLongestStep = 0.25;
    constexpr double kRiseSeconds = 0.08;
    constexpr double kFallSeconds = 0.4;
    constexpr float kSnapBelow = 0.002f;

    constexpr float kReleaseAtOrBelow = 0.03f;
    constexpr float kEngageAtOrAbove = 0.08f;

    // A power below 1 makes small levels glow visibly.
    constexpr float kGlowPower = 0.7f;
    constexpr float kGlowResolution = 0.003f;
} // namespace

float measure (const Widths& requested, const Widths& effective, const Widths& requestedAgain)
{
    if (requested != requestedAgain)
        return kNoMeasure;

    float m = 0.0f;

    for (size_t band = 0; band < requested.size(); ++band)
        if (requested[band] > kUnchangedWidth && effective[band] > 0.0f)
            m = std::max (m, 20.0f * std::log10 (requested[band] / effective[band]));

    return m;
}

float target (float previousTarget, float measureDb, double quietSeconds)
{
    if (quietSeconds > kQuietSeconds)
        return 0.0f;

    if (measureDb >= 0.0f)
        return 1.0f - std::exp (-std::max (measureDb - kThresholdDb, 0.0f) / kScaleDb);

    return previousTarget;
}

float smooth (float activity, float target, double dtSeconds)
{
    const auto dt = std::clamp (dtSeconds, 0.0, kLongestStep);
    const auto tau = target > activity ? kRiseSeconds : kFallSeconds;
    const auto factor = (float) (1.0 - std::exp (-dt / tau));
    activity += factor * (target - activity);

    return activity < kSnapBelow && target == 0.0f ? 0.0f : activity;
}

bool isRestraining (bool wasRestraining, float activity)
{
    return wasRestraining ? activity > kReleaseAtOrBelow : activity >= kEngageAtOrAbove;
}

float glow (float activity)
{
    return activity > 0.0f ? std::pow (std::min (activity, 1.0f), kGlowPower) : 0.0f;
}

bool glowNeedsWriting (float glow, float lastWritten)
{
    return std::abs (glow - lastWritten) > kGlowResolution || (glow == 0.0f && lastWritten != 0.0f);
}
} // namespace KestrovaGUI::RestraintIndicator
