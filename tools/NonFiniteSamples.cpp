#include "tools/NonFiniteSamples.h"

#include <cmath>

NonFiniteSamples NonFiniteSamples::find (const juce::AudioBuffer<float>& buffer)
{
    NonFiniteSamples found;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);
        found.perChannel.push_back (0);

        for (int n = 0; n < buffer.getNumSamples(); ++n)
        {
            if (std::isfinite (samples[n]))
                continue;

            ++found.perChannel.back();
            ++found.total;

            if (found.firstSample < 0 || n < found.firstSample)
            {
                found.firstSample = n;
                found.firstChannel = channel;
            }
        }
    }

    return found;
}

juce::String NonFiniteSamples::describe() const
{
    return juce::String (total) + (total == 1 ? " sample is" : " samples are") + " NaN or infinite; the first is at frame "
           + juce::String (firstSample) + " in channel " + juce::String (firstChannel + 1);
}
