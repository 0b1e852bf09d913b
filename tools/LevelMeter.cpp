#include "tools/LevelMeter.h"

LevelMeter::LevelMeter (int numChannels)
    : channels ((size_t) numChannels)
{
    nonFinite.perChannel.resize ((size_t) numChannels, 0);
}

void LevelMeter::add (const juce::AudioBuffer<float>& block, int numFramesInBlock)
{
    bool allFinite = true;

    for (size_t channel = 0; channel < channels.size(); ++channel)
    {
        auto& measured = channels[channel];
        const auto* samples = block.getReadPointer ((int) channel);
        measured.peak = juce::jmax (measured.peak, block.getMagnitude ((int) channel, 0, numFramesInBlock));

        // Squared in single precision and summed in double, as the framework's own RMS
        // level does, so that the level of a streamed render is that of the whole at once.
        for (int n = 0; n < numFramesInBlock; ++n)
            measured.sumOfSquares += samples[n] * samples[n];

        allFinite = allFinite && std::isfinite (measured.sumOfSquares);
    }

    // NaN or infinity leaves the sum of squares non-finite for good, so only from the
    // first block that holds one are the blocks searched sample by sample.
    if (! allFinite)
        nonFinite.add (block, numFramesInBlock, numFrames);

    numFrames += numFramesInBlock;
}

std::vector<RenderSummary::Levels> LevelMeter::getLevels() const
{
    std::vector<RenderSummary::Levels> levels;

    for (size_t channel = 0; channel < channels.size(); ++channel)
    {
        const auto rms = numFrames > 0 ? (float) std::sqrt (channels[channel].sumOfSquares / (double) numFrames) : 0.0f;
        levels.push_back ({ channels[channel].peak, rms, nonFinite.perChannel[channel] });
    }

    return levels;
}
