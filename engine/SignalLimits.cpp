#include "engine/SignalLimits.h"

namespace KestrovaDSP
{
namespace SignalLimits
{
    namespace
    {
        // One pass without an early exit, which the compiler turns into vector
        // code: this runs on every chunk of audio, and all but never finds a
        // sample that is not sane.
        bool areAllSane (const float* left, const float* right, int numSamples)
        {
            int saneSamples = 0;

            for (int i = 0; i < numSamples; ++i)
                saneSamples += (std::abs (left[i]) <= kLargestSaneSample) + (std::abs (right[i]) <= kLargestSaneSample);

            return saneSamples == 2 * numSamples;
        }
    } // namespace

    int saneLength (const float* left, const float* right, int numSamples)
    {
        if (areAllSane (left, right, numSamples))
            return numSamples;

        int first = 0;

        while (first < numSamples && isSane (left[first]) && isSane (right[first]))
            ++first;

        return first;
    }
} // namespace SignalLimits
} // namespace KestrovaDSP
