#include "engine/CorrelationMeter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kSmoothingSeconds = 0.03;

// Below this the output is too quiet for its correlation to mean anything,
// and a silent or one-sided output must not restrain the width.
constexpr double kSilenceRoot = 1e-9;
} // namespace

bool CorrelationMeter::ChunkSums::areFinite() const
{
    // |l × r| never exceeds (l² + r²) / 2, so the cross products need no test of
    // their own. Float samples squared and summed in double stay far from its
    // overflow for any chunk length.
    return std::isfinite (leftLeft + rightRight);
}

void CorrelationMeter::clear()
{
    meanLL = meanRR = meanLR = 0.0;
    sumLL = sumRR = sumLR = 0.0;
    sampleCount = 0.0;
}

void CorrelationMeter::accumulate (const float* left, const float* right, int numSamples)
{
    addChunkSums (sumProducts (left, right, numSamples), numSamples);
}

void CorrelationMeter::addChunkSums (const ChunkSums& sums, int numSamples)
{
    sumLL += sums.leftLeft;
    sumRR += sums.rightRight;
    sumLR += sums.leftRight;
    sampleCount += numSamples;
}

CorrelationMeter::ChunkSums CorrelationMeter::sumProducts (const float* left, const float* right, int numSamples)
{
    ChunkSums sums;

    for (int i = 0; i < numSamples; ++i)
    {
        const double l = left[i];
        const double r = right[i];
        sums.leftLeft += l * l;
        sums.rightRight += r * r;
        sums.leftRight += l * r;
    }

    return sums;
}

double CorrelationMeter::finishBlock()
{
    if (sampleCount > 0.0)
    {
        const double c = 1.0 / sampleCount;
        const double a = sampleRate > 0.0 ? 1.0 - std::exp (-(sampleCount / sampleRate) / kSmoothingSeconds) : 1.0;

        meanLL = meanLL + (sumLL * c - meanLL) * a;
        meanRR = meanRR + (sumRR * c - meanRR) * a;
        meanLR = meanLR + (sumLR * c - meanLR) * a;

        sumLL = sumRR = sumLR = 0.0;
        sampleCount = 0.0;
    }

    const double root = std::sqrt (std::max (0.0, meanLL * meanRR));

    if (root < kSilenceRoot)
        return 1.0;

    return std::clamp (meanLR / root, -1.0, 1.0);
}
