#pragma once

#include "tools/InputDescriptor.h"
#include "tools/WavHeader.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <string>

// Reads a WAV input as a stream of decoded frames: opened once, its header read and
// checked, then its samples handed out block by block, so that memory stays bounded by the
// block asked for whatever the input's length. Takes 16- or 24-bit PCM and 32-bit float,
// mono or stereo: what the plug-in's buses take.
//
// A file is read as it stands, its chunks in any order. Every frame of its first data
// chunk that it holds is read, and a warning tells what its header gets wrong: a file that
// ends before its data chunk does is read as far as it goes (the frames it holds are sound,
// and padding the rest with silence would pass a damaged copy off as a whole one); a data
// chunk whose size was never filled in is read to the end of the file; a RIFF size that ends
// too early is read past; later data chunks are ignored. An input that cannot seek (a pipe,
// a FIFO, a terminal) is read as it arrives, once, up to the end of its first data chunk; its
// format chunk must come first, and what its header gets wrong is known at its end.
class WavReader
{
public:
    WavReader() = default;

    // Open the named file as it stands, or standard input. Each returns an error text for
    // the user, empty once the audio can be read.
    juce::String open (const std::string& name);
    juce::String openStandardInput();

    // The input as messages name it.
    const juce::String& getName() const { return name; }
    int getNumChannels() const { return header.format.numChannels; }
    juce::uint32 getSampleRate() const { return header.format.sampleRate; }

    // The frames that read() will deliver: every whole frame a file holds, or the frames
    // a stream's header declares; none where the header never gave the data's size.
    std::optional<juce::int64> getExpectedFrames() const;

    // What the header gets wrong, as far as the opening tells.
    const juce::StringArray& getWarnings() const { return warnings; }

    struct Block
    {
        int numFrames = 0; // 0 at the end of the audio
        juce::String error; // with the system's reason; empty when the frames were read
    };

    // Decodes up to numFrames frames into the destination (of getNumChannels() channels),
    // from its frame startFrame on.
    Block read (juce::AudioBuffer<float>& destination, int startFrame, int numFrames);

    // What only the end of the audio tells: how much of it a stream really held, against
    // what its header declares. Complete once read() has delivered 0 frames.
    juce::StringArray getEndWarnings() const;

private:
    juce::String start (int openError);

    InputDescriptor input;
    WavHeader header;
    juce::String name;
    juce::StringArray warnings;
    juce::int64 framesToRead = -1; // -1: up to the end of the input
    juce::int64 framesRead = 0;
    bool ended = false;
    juce::HeapBlock<char> bytes; // one run of raw samples

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavReader)
};
