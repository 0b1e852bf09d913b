#pragma once

#include "tools/NonFiniteSamples.h"
#include "tools/RenderSummary.h"

// The peak and RMS level of each channel, and where its samples are not finite, taken in
// block by block as the audio streams past, so that nothing of it needs to be kept.
class LevelMeter
{
public:
    explicit LevelMeter (int numChannels);

    // Takes in the first numFrames frames of the block.
    void add (const juce::AudioBuffer<float>& block, int numFrames);

    std::vector<RenderSummary::Levels> getLevels() const;
    const NonFiniteSamples& getNonFinite() const { return nonFinite; }

private:
    struct Channel
    {
        float peak = 0.0f;
        double sumOfSquares = 0.0;
    };

    std::vector<Channel> channels;
    juce::int64 numFrames = 0;
    NonFiniteSamples nonFinite;
};
