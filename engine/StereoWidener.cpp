#include "engine/StereoWidener.h"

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
        const float s = ((left - right) * 0.5f) * gain;
        left = m + s;
        right = m - s;
    }

} // namespace

CorrelationMeter::ChunkSums StereoWidener::process (const Engine& engine, float* left, float* right, int numSamples)
{
#if KESTROVA_HAS_SSE2
    return processTwoLane (engine, left, right, numSamples);
#else
    return processPerSample (engine, left, right, numSamples);
#endif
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

    return CorrelationMeter::sumProducts (left, right, numSamples);
}

CorrelationMeter::ChunkSums StereoWidener::processTwoLane (const Engine& engine, float* left, float* right, int numSamples)
{
#if KESTROVA_HAS_SSE2
    if (TwoLaneKernel::canRun (engine.splitterLeft))
        return TwoLaneKernel (engine).run (left, right, numSamples);
#endif
    return processPerSample (engine, left, right, numSamples);
}

bool StereoWidener::hasTwoLanePath() { return KESTROVA_HAS_SSE2 != 0; }
} // namespace KestrovaDSP
