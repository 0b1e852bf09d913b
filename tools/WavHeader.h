#pragma once

#include "tools/InputDescriptor.h"
#include "tools/WavFormat.h"

// What a WAV file's own chunks say: the one reading of the input that decides what is
// rendered. The walk bounds every size it reads by what the input holds before adding it
// to anything, so that no header, however made, can send it back or on for ever; it names
// an encoding that the tool does not take, and reads past a RIFF size that ends too early.
struct WavHeader
{
    WavFormat format;
    bool isRf64 = false;
    juce::int64 riffEnd = 0; // where the RIFF size says the file ends
    juce::int64 dataStart = 0; // where the first data chunk's samples begin
    juce::uint64 declaredDataBytes = 0; // as the data chunk's size, or in RF64 the ds64 chunk, says
    juce::int64 presentDataBytes = -1; // of those, what a seekable input holds; -1 for a stream
    // The data chunk's size is all ones, as a writer that streams leaves it, or 0 with audio
    // after it, as a writer stopped before it filled the size in leaves it; its frames run
    // to the end of the input.
    bool dataSizeUnknown = false;
    int ignoredDataChunks = 0; // data chunks after the first, in a seekable input

    // Reads a RIFF or RF64 WAVE file's chunks from the input's start and checks its format.
    // A seekable input's chunks are taken in any order. A stream's are read as they arrive,
    // up to the first data chunk, which must come after the format chunk there: a stream
    // cannot be read back. Returns an error text naming the input, empty when the audio can
    // be read from dataStart on.
    static juce::String read (InputDescriptor& input, const juce::String& name, WavHeader& header);

    // "cannot read input file: NAME (reason)".
    static juce::String cannotRead (const juce::String& name, const juce::String& reason);

    // What the data chunk's size comes to in whole frames.
    juce::int64 declaredFrames() const { return (juce::int64) (declaredDataBytes / (juce::uint64) format.bytesPerFrame()); }

    // What the header gets wrong, once it is known how many whole frames the input holds.
    juce::StringArray describeProblems (const juce::String& name, juce::int64 presentFrames) const;
};
