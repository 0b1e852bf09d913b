#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// What kestrova-render reports after a render: enough to see at a glance that the audio
// went through and what the processor made of it.
struct RenderSummary
{
    struct Levels
    {
        float peak = 0.0f;
        float rms = 0.0f;
        juce::int64 nonFinite = 0; // samples that are NaN or infinite, which the levels cannot show
    };

    juce::String source;
    juce::String destination;
    juce::uint32 sampleRate = 0; // in whole hertz, as the input's header gives it
    juce::int64 numSamples = 0;
    int blockSize = 0;
    juce::int64 numBlocks = 0;
    float outputCorrelation = 1.0f;
    juce::String preset; // the name the editor's preset selector would show
    juce::StringArray parameterValues;
    juce::String snapshot; // the window's picture and its size, if one was taken
    std::vector<Levels> inputLevels;
    std::vector<Levels> outputLevels;

    juce::String toText() const;
};
