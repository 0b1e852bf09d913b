#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Where a buffer holds NaN or infinity. Levels measured over such samples mean nothing (a
// peak of NaN prints as silence), so the tool names them instead.
struct NonFiniteSamples
{
    std::vector<int> perChannel;
    int total = 0;
    int firstSample = -1; // the earliest, and of its channels the first
    int firstChannel = -1;

    static NonFiniteSamples find (const juce::AudioBuffer<float>& buffer);

    // "3 samples are NaN or infinite; the first is at frame 100 in channel 2", frames
    // counted from 0 and channels from 1.
    juce::String describe() const;
};
