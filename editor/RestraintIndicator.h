#pragma once

#include <array>

// The arithmetic of the window's Integrity restraint indicator, one function per
// stage of a tick, so that each stage can be held against its numbers alone. The
// window's timer keeps the state between ticks and does the writing.
namespace KestrovaGUI::RestraintIndicator
{
using Widths = std::array<float, 3>;

// What `measure` returns when the parameters moved while the tick read them.
inline constexpr float kNoMeasure = -1.0f;

// The largest cut of side level, in dB, that Integrity applies to any band
// widened past 100 %: requested against effective widths. When the second
// reading of the requested widths differs from the first, the two readings
// belong to different settings and there is no measure.
float measure (const Widths& requested, const Widths& effective, const Widths& requestedAgain);

// One tick's measure, read through `widthLaw` (widths and a correlation in, as the
// processor's law takes them): the requested widths, which the law gives at a
// correlation of 1, where it applies no pull-back; the applied widths at
// `correlation`; the requested widths again. A parameter that moves while they are
// read makes the two requested readings differ.
template <typename WidthLaw>
float readMeasure (WidthLaw&& widthLaw, float correlation)
{
    Widths requested {}, effective {}, requestedAgain {};
    widthLaw (requested, 1.0f);
    widthLaw (effective, correlation);
    widthLaw (requestedAgain, 1.0f);
    return measure (requested, effective, requestedAgain);
}

// The level the indicator heads for: 0 once the input has been quiet for more
// than 0.15 s, else from the measure, else (no measure) the previous target.
float target (float previousTarget, float measureDb, double quietSeconds);

// The indicator after dt seconds of following the target (dt is held to 0 … 0.25 s).
float smooth (float activity, float target, double dtSeconds);

// The hysteresis between "restraining" and "not restraining".
bool isRestraining (bool wasRestraining, float activity);

// The glow strength drawn on the Integrity knob for an indicator level.
float glow (float activity);

// Whether a new glow differs enough from the one last written to be worth writing.
bool glowNeedsWriting (float glow, float lastWritten);
} // namespace KestrovaGUI::RestraintIndicator
