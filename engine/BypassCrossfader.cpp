#include "engine/BypassCrossfader.h"

#include <algorithm>

namespace KestrovaDSP
{
void BypassCrossfader::prepare (int maximumBlockSize, int rampSteps, float initialMix)
{
    const auto length = (size_t) std::max (1, maximumBlockSize);
    dryLeft.assign (length, 0.0f);
    dryRight.assign (length, 0.0f);

    mix.rampSteps = rampSteps;
    mix.snapTo (initialMix);
}

void BypassCrossfader::storeDry (const float* left, const float* right, int numSamples)
{
    std::copy (left, left + numSamples, dryLeft.begin());
    std::copy (right, right + numSamples, dryRight.begin());
}

void BypassCrossfader::apply (float* left, float* right, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float g = mix.next();

        if (g <= 0.0f)
            continue;

        if (g >= 1.0f)
        {
            left[i] = dryLeft[(size_t) i];
            right[i] = dryRight[(size_t) i];
            continue;
        }

        left[i] = left[i] * (1.0f - g) + dryLeft[(size_t) i] * g;
        right[i] = right[i] * (1.0f - g) + dryRight[(size_t) i] * g;
    }
}
} // namespace KestrovaDSP
