#pragma once

#include "engine/CrossoverSplitter.h"

#include <cstddef>

namespace KestrovaDSP
{
// What the vector forms of the filtering share. The two splitters are always
// driven alike (same sample rate, glide length and targets), so they carry
// the same coefficients and glide in step: the left one (the leader) has its
// glide advanced and its coefficients serve both channels, and the right one
// is brought along once a chunk is done.
//
// The glide is stepped once before every sample's filtering, as in the
// per-sample engine; between two recomputes the coefficients stay the same,
// and a vector form filters such a run of samples in one go.
class CoefficientRuns
{
public:
    explicit CoefficientRuns (CrossoverSplitter& leaderToStep)
        : leader (leaderToStep)
    {
    }

    // Whether the coefficients have the shape the vector forms rely on: both
    // sections of a branch alike and every section b2 = b0, so that a
    // branch's coefficients are loaded once and b0 × u also serves as b2 × u.
    // Always so once a sample rate is known, never in the pass-through
    // sections before.
    static bool haveBranchShape (const CrossoverSplitter& splitter)
    {
        for (std::size_t first = 0; first < CrossoverSplitter::kNumSections; first += 2)
        {
            const auto& a = splitter.sections[first];
            const auto& b = splitter.sections[first + 1];

            if (a.b2 != a.b0 || b.b0 != a.b0 || b.b1 != a.b1 || b.b2 != a.b2 || b.a1 != a.a1 || b.a2 != a.a2)
                return false;
        }

        return true;
    }

    // Steps the glide for a run's first sample; true when that recomputed
    // the coefficients, which are then to be loaded before endOfRun.
    bool startRun()
    {
        const bool recomputed = stepTaken || leader.advanceGlide();
        stepTaken = false;
        return recomputed;
    }

    // Steps the glide through the samples after `start` and returns where the
    // run ends: at the next recompute (which the next startRun reports), or
    // at `limit`.
    int endOfRun (int start, int limit)
    {
        for (int i = start + 1; i < limit && leader.countdown > 0; ++i)
        {
            if (leader.advanceGlide())
            {
                stepTaken = true;
                return i;
            }
        }

        return limit;
    }

    // Gives the follower the leader's coefficients and glide; the filter
    // states stay each channel's own.
    static void bringAlong (const CrossoverSplitter& leader, CrossoverSplitter& follower)
    {
        for (std::size_t k = 0; k < CrossoverSplitter::kNumSections; ++k)
        {
            const auto s1 = follower.sections[k].s1;
            const auto s2 = follower.sections[k].s2;
            follower.sections[k] = leader.sections[k];
            follower.sections[k].s1 = s1;
            follower.sections[k].s2 = s2;
        }

        follower.currentLowMid = leader.currentLowMid;
        follower.currentMidHigh = leader.currentMidHigh;
        follower.appliedLowMid = leader.appliedLowMid;
        follower.appliedMidHigh = leader.appliedMidHigh;
        follower.countdown = leader.countdown;
    }

private:
    CrossoverSplitter& leader;

    // Whether the step for the next run's first sample has been taken (it
    // recomputed, which ended the run before).
    bool stepTaken = false;
};
} // namespace KestrovaDSP
