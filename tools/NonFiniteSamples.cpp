/*
 * Counts NaN and infinite samples per channel and in all, across successive blocks, and keeps the
 * earliest frame holding one, which describe reports.
 */
#include "tools/NonFiniteSamples.h"

#include <cmath>

void NonFiniteSamples::add (const juce::AudioBuffer<float>& block, int numFrames, juce::int64 firstFrameOfBlock)
{
    // Grows the counts when a block has more channels than any before; they never shrink.
    perChannel.resize ((size_t) juce::jmax ((int) perChannel.size(), block.getNumChannels()), 0);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
    {
        const auto* samples = block.getReadPointer (channel);

        for (int n = 0; n < numFrames; ++n)
        {
            if (std::isfinite (samples[n]))
                continue;

            ++perChannel[(size_t) channel];
            ++total;

            // Channels are visited in order, so a later channel's sample replaces the first
            // only when it lies at an earlier frame.
            if (firstFrame < 0 || firstFrameOfBlock + n < firstFrame)
            {
                firstFrame = firstFrameOfBlock + n;
                firstChannel = channel;
            }
        }
    }
}

juce::String NonFiniteSamples::describe() const
{
    // With total 1 the text reads "1 sample is", and the channel index 0 prints as 1.
    return juce::String (total) + (total == 1 ? " sample is" : " samples are") + " NaN or infinite; the first is at frame "
           + juce::String (firstFrame) + " in channel " + juce::String (firstChannel + 1);
}
