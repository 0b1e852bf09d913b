#pragma once

#include "tools/Destination.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// Writes 32-bit float WAV into a Destination as the audio arrives, so that the processor's
// output reaches the file unchanged and only a bounded stretch of it is held at a time.
//
// The header goes first, with the sizes of the frame count the caller expects (the input's
// header tells it), in RF64 form when the data would pass what a RIFF file can hold; an
// unknown count gets sizes of all ones, as a streaming writer leaves them. When the count
// turns out different, a destination that can seek (a temporary file) has its header
// rewritten at the end; a stream or a device cannot, so a count that is not met is an
// error, since the receiver already holds a header that promised more.
//
//     WavWriter writer (destination, channels, rate, frames);
//     writer.start(); writer.write (block, 0, n); ...; writer.finish();
//
// Every step returns a message for the user, empty on success.
class WavWriter
{
public:
    WavWriter (Destination& destination, int numChannels, double sampleRate, std::optional<juce::int64> expectedFrames);

    // Refuses a sample rate that a WAV header cannot state exactly, then writes the header.
    juce::String start();

    // Writes frames [startFrame, startFrame + numFrames) of every channel of the audio.
    juce::String write (const juce::AudioBuffer<float>& audio, int startFrame, int numFrames);

    // Brings the header's sizes in line with the frames written, where it can.
    juce::String finish();

private:
    Destination& destination;
    const int numChannels;
    const double sampleRate;
    const std::optional<juce::int64> expectedFrames;
    juce::int64 framesWritten = 0;
    std::vector<const float*> channelPointers;
    juce::HeapBlock<float> interleaved;

    JUCE_DECLARE_NON_COPYABLE (WavWriter)
};
