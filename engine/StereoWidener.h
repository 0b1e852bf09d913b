#pragma once

#include "engine/CorrelationMeter.h"
#include "engine/CrossoverSplitter.h"
#include "engine/LinearRamp.h"

#include <array>

namespace KestrovaDSP
{
// Splits both channels of a chunk into three bands, scales each band's side
// signal by its ramped gain and sums the bands again, in place; returns the
// correlation sums of the result. Every form gives the same bits.
class StereoWidener
{
public:
    struct Engine
    {
        CrossoverSplitter& splitterLeft;
        CrossoverSplitter& splitterRight;
        std::array<LinearRamp*, 3> sideGains; // low, mid, high
    };

    // The forms, narrowest first.
    enum class Form
    {
        perSample,
        twoLane,
        fourLane,
    };

    // The widest form, up to `widestWanted`, that this build has and that a
    // CPU with or without AVX2 runs.
    static Form choose (Form widestWanted, bool cpuHasAvx2);

    // Whether this machine's CPU and system run AVX2 code.
    static bool cpuHasAvx2();

    // In the given form, which this machine must run (see choose).
    static CorrelationMeter::ChunkSums process (Form form, const Engine& engine, float* left, float* right, int numSamples);

    // Sample by sample, each channel through its own splitter.
    static CorrelationMeter::ChunkSums processPerSample (const Engine& engine, float* left, float* right, int numSamples);

    // Both channels in the two lanes of SSE2 registers.
    static CorrelationMeter::ChunkSums processTwoLane (const Engine& engine, float* left, float* right, int numSamples);

    // Four filter chains per AVX2 register.
    static CorrelationMeter::ChunkSums processFourLane (const Engine& engine, float* left, float* right, int numSamples);
};
} // namespace KestrovaDSP
