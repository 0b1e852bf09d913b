#include "engine/SignalLimits.h"

// The pass over every sample is bound by how fast the samples load, so it gets
// a second form with twice as wide vectors, chosen when the program is loaded,
// where the CPU has AVX2 and the system picks such forms (ELF on x86-64).
#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#define KESTROVA_WITH_AVX2_FORM [[gnu::target_clones ("avx2", "default")]]
#else
#define KESTROVA_WITH_AVX2_FORM
#endif

namespace KestrovaDSP
{
namespace SignalLimits
{
    namespace
    {
        // One pass without an early exit, which the compiler turns into vector
        // code: this runs on every chunk of audio, and all but never finds a
        // sample that is not sane.
        KESTROVA_WITH_AVX2_FORM bool areAllSane (const float* left, const float* right, int numSamples)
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
