#pragma once

#include "tools/ParameterSetting.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Drives the plug-in's processor the way a host does: creates it through the plug-in
// factory, sets the bus layout and play configuration, prepares it, then feeds audio
// through processBlock in blocks. Each step is a separate call so that a caller can do
// what a host does between them (set parameters, load or save state).
class OfflineRenderer
{
public:
    OfflineRenderer();

    // Sets a mono or stereo layout and prepares for the rate and largest block. Returns an
    // error text, empty on success.
    juce::String prepare (int numChannels, double sampleRate, int maxBlockSize);

    // Processes length samples of the buffer in place from start on, as one block.
    void processBlock (juce::AudioBuffer<float>& buffer, int start, int length);

    juce::AudioProcessor& getProcessor() { return *processor; }

    // The correlation the processor published after its last block.
    float getOutputCorrelation() const;

    // Whether an open window that shows the input's spectrum has taken every frame the
    // processor gave it; false while no window takes them.
    bool isSpectrumDrained() const;

private:
    std::unique_ptr<juce::AudioProcessor> processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OfflineRenderer)
};
