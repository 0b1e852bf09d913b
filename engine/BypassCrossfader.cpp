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
    // At rest the mix is 0 or 1 for the whole chunk: keep the processed
    // samples or take the input, as the loop below would sample by sample.
    if (! mix.isRamping())
    {
        if (mix.current <= 0.0f)
            return;

        if (mix.current >= 1.0f)
        {
            std::copy (dryLeft.begin(), dryLeft.begin() + numSamples, left);
            std::copy (dryRight.begin(), dryRight.begin() + numSamples, right);
            return;
        }
    }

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
