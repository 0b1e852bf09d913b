#pragma once

#include "tools/LevelMeter.h"
#include "tools/OfflineRenderer.h"

#include <functional>

// The render as a stream: the input is pulled a block at a time, measured, processed and
// handed on before the next block is pulled, so that memory stays one block whatever the
// input's length. A caller drives it block by block, so that it can pace the blocks as a
// host's audio callback does.
class StreamedRender
{
public:
    struct Pulled
    {
        int numFrames = 0; // 0 at the end of the input
        juce::String error; // empty when the frames were delivered
    };

    // Delivers up to numFrames frames into the buffer from its frame startFrame on.
    using Source = std::function<Pulled (juce::AudioBuffer<float>& buffer, int startFrame, int numFrames)>;
    // Takes the first numFrames frames of a processed block; returns an error text.
    using Sink = std::function<juce::String (const juce::AudioBuffer<float>& block, int numFrames)>;

    StreamedRender (OfflineRenderer& renderer, int numChannels, int blockSize, Source source, Sink sink);

    // Processes the next block: a whole one of the block size unless the input ends within
    // it. Returns false once the input has ended, or on an error (getError()).
    bool processNextBlock();

    juce::int64 getFramesProcessed() const { return framesProcessed; }
    juce::int64 getNumBlocks() const { return numBlocks; }
    const juce::String& getError() const { return error; }
    const LevelMeter& getInputLevels() const { return inputLevels; }
    const LevelMeter& getOutputLevels() const { return outputLevels; }

private:
    int pullBlock();

    OfflineRenderer& renderer;
    Source source;
    Sink sink;
    juce::AudioBuffer<float> block;
    LevelMeter inputLevels;
    LevelMeter outputLevels;
    juce::int64 framesProcessed = 0;
    juce::int64 numBlocks = 0;
    juce::String error;
    bool ended = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StreamedRender)
};
