#pragma once

#include "engine/LinearRamp.h"

#include <vector>

namespace KestrovaDSP
{
// Crossfades between the processed signal and the untouched input, so that
// switching Bypass never clicks. The dry buffers hold one chunk of the input;
// their size is the longest chunk the processor handles at once.
class BypassCrossfader
{
public:
    // Share of the dry signal in the output: 0 = processed only, 1 = dry only.
    LinearRamp mix {};
    std::vector<float> dryLeft;
    std::vector<float> dryRight;

    // Sizes the dry buffers (never below one sample) and sets the mix at once.
    void prepare (int maximumBlockSize, int rampSteps, float initialMix);

    int getChunkLength() const { return (int) dryLeft.size(); }

    // Whether the next chunk's output takes anything from the input: not while
    // the mix rests at 0.
    bool needsDry() const { return mix.isRamping() || mix.current > 0.0f; }

    // Keeps a chunk of the input before it is processed in place.
    void storeDry (const float* left, const float* right, int numSamples);

    // Replaces the processed chunk by its crossfade with the stored input.
    void apply (float* left, float* right, int numSamples);
};
} // namespace KestrovaDSP
