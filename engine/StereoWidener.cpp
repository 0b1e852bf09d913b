/*
 * Routes a chunk of stereo audio through one of three implementations of the same split, widen and
 * sum step, and chooses which one a machine may use. choose caps the requested form by what the
 * build and CPU offer, and process dispatches on that form. The two vector forms fall back to the
 * per-sample loop when CoefficientRuns rejects the left splitter's shape. Every path returns the
 * correlation sums of the finished output.
 */
#include "engine/StereoWidener.h"

#include "engine/CoefficientRuns.h"
#include "engine/FourLaneKernel.h"
#include "engine/TwoLaneKernel.h"

#include <algorithm>

namespace KestrovaDSP
{
namespace
{
    // Mid = (l + r) × 0.5 and side = ((l − r) × 0.5) × g; left = mid + side, right = mid − side.
    void widenBand (float& left, float& right, float gain)
    {
        const float m = (left + right) * 0.5f;
        // The difference is halved before the gain is applied, the same order as the vector
        // kernels' widen, so the roundings match.
        const float s = ((left - right) * 0.5f) * gain;
        left = m + s;
        right = m - s;
    }

} // namespace

StereoWidener::Form StereoWidener::choose (Form widestWanted, bool cpuHasAvx2)
{
    auto widest = KESTROVA_HAS_SSE2 ? Form::twoLane : Form::perSample;

    if (KESTROVA_HAS_FOUR_LANE && cpuHasAvx2)
        widest = Form::fourLane;

    // Form is ordered narrowest first, so the minimum picks the narrower one. For example,
    // fourLane wanted on an SSE2 build without AVX2 gives twoLane, and perSample wanted always
    // gives perSample.
    return std::min (widestWanted, widest);
}

bool StereoWidener::cpuHasAvx2()
{
#if KESTROVA_HAS_FOUR_LANE
    // Also false where the system does not save the AVX registers.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") != 0;
#else
    return false;
#endif
}

CorrelationMeter::ChunkSums StereoWidener::process (Form form, const Engine& engine, float* left, float* right, int numSamples)
{
    switch (form)
    {
        case Form::fourLane:
            return processFourLane (engine, left, right, numSamples);
        case Form::twoLane:
            return processTwoLane (engine, left, right, numSamples);
        case Form::perSample:
            // perSample, and any value outside the enum, reach the per-sample loop below.
            break;
    }

    return processPerSample (engine, left, right, numSamples);
}

CorrelationMeter::ChunkSums StereoWidener::processPerSample (const Engine& engine, float* left, float* right, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        float leftBands[3];
        float rightBands[3];
        engine.splitterLeft.processSample (left[i], leftBands);
        engine.splitterRight.processSample (right[i], rightBands);

        for (size_t band = 0; band < 3; ++band)
            widenBand (leftBands[band], rightBands[band], engine.sideGains[band]->next());

        left[i] = leftBands[0] + leftBands[1] + leftBands[2];
        right[i] = rightBands[0] + rightBands[1] + rightBands[2];
    }

    // Sums are taken over the whole chunk after it has been written back, so they measure the
    // widened output.
    return CorrelationMeter::sumProducts (left, right, numSamples);
}

CorrelationMeter::ChunkSums StereoWidener::processTwoLane (const Engine& engine, float* left, float* right, int numSamples)
{
#if KESTROVA_HAS_SSE2
    if (CoefficientRuns::haveBranchShape (engine.splitterLeft))
        return TwoLaneKernel (engine).run (left, right, numSamples);
#endif
    return processPerSample (engine, left, right, numSamples);
}

CorrelationMeter::ChunkSums StereoWidener::processFourLane (const Engine& engine, float* left, float* right, int numSamples)
{
#if KESTROVA_HAS_FOUR_LANE
    if (CoefficientRuns::haveBranchShape (engine.splitterLeft))
        return FourLaneKernel::run (engine, left, right, numSamples);
#endif
    return processPerSample (engine, left, right, numSamples);
}
} // namespace KestrovaDSP
