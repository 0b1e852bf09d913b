#pragma once

#include "engine/CorrelationMeter.h"
#include "engine/CrossoverSplitter.h"
#include "engine/LinearRamp.h"

#include <array>

namespace KestrovaDSP
{
// Splits both channels of a chunk into three bands, scales each band's side
// signal by its ramped gain and sums the bands again, in place; returns the
// correlation sums of the result.
class StereoWidener
{
public:
    struct Engine
    {
        CrossoverSplitter& splitterLeft;
        CrossoverSplitter& splitterRight;
        std::array<LinearRamp*, 3> sideGains; // low, mid, high
    };

    // The fastest form this machine has; the same bits as processPerSample.
    static CorrelationMeter::ChunkSums process (const Engine& engine, float* left, float* right, int numSamples);

    // Sample by sample, each channel through its own splitter.
    static CorrelationMeter::ChunkSums processPerSample (const Engine& engine, float* left, float* right, int numSamples);

    // Both channels in the two lanes of SSE2 registers; x86-64 only.
    static CorrelationMeter::ChunkSums processTwoLane (const Engine& engine, float* left, float* right, int numSamples);

    // True where processTwoLane is built.
    static bool hasTwoLanePath();
};
} // namespace KestrovaDSP
