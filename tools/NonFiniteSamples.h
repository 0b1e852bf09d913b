#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Where audio holds NaN or infinity, gathered block by block as the audio streams past.
// Levels measured over such samples mean nothing (a peak of NaN prints as silence), so the
// tool names them instead.
struct NonFiniteSamples
{
    std::vector<juce::int64> perChannel;
    juce::int64 total = 0;
    juce::int64 firstFrame = -1; // the earliest, and of its channels the first
    int firstChannel = -1;

    // Takes in the first numFrames frames of the block, which start at frame firstFrameOfBlock
    // of the whole audio.
    void add (const juce::AudioBuffer<float>& block, int numFrames, juce::int64 firstFrameOfBlock);

    // "3 samples are NaN or infinite; the first is at frame 100 in channel 2", frames
    // counted from 0 and channels from 1.
    juce::String describe() const;
};
