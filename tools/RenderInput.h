#pragma once

#include "tools/RenderOptions.h"
#include "tools/StreamedRender.h"
#include "tools/WavReader.h"

#include <optional>

// Where a render's audio comes from: the input file's reader (standard input for "-"), or
// the built-in demo signal when no input is named.
class RenderInput
{
public:
    RenderInput() = default;

    // Returns an error text for the user, empty once the audio can be read.
    juce::String open (const RenderOptions& options);

    int getNumChannels() const;
    juce::uint32 getSampleRate() const;
    std::optional<juce::int64> getExpectedFrames() const;
    juce::String getName() const;

    // What the input's header gets wrong, as far as the opening tells, and what only its
    // end tells.
    juce::StringArray getWarnings() const;
    juce::StringArray getEndWarnings() const;

    // Delivers up to numFrames frames into the buffer from its frame startFrame on.
    StreamedRender::Pulled read (juce::AudioBuffer<float>& buffer, int startFrame, int numFrames);

private:
    bool fromFile = false;
    WavReader reader;
    juce::AudioBuffer<float> demo;
    int demoFrame = 0;

    JUCE_DECLARE_NON_COPYABLE (RenderInput)
};
