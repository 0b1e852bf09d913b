#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// A WAV file written byte by byte, so that a test can make what no ordinary writer makes:
// encodings the tool refuses, and files that end before their data chunk does.
struct HandMadeWav
{
    int formatTag = 1; // 1 PCM, 3 float, 6 A-law, 7 mu-law, …
    bool extensible = false; // the tag goes into an extensible format chunk's sub-format
    bool rf64 = false; // the data size goes into a ds64 chunk
    int numChannels = 2;
    int bitsPerSample = 16;
    int sampleRate = 48000;
    int declaredFrames = 1000; // what the data chunk's size says
    int presentFrames = 1000; // what the file holds
    int partialFrameBytes = 0; // the start of one more frame after them
    bool listChunkAfterData = false; // as many editors add; only for a file not cut short
    juce::int64 riffSizeField = -1; // what the RIFF header says; -1: the true size
    juce::int64 dataSizeField = -1; // what the data chunk's header says; -1: declaredFrames' size
    bool dataBeforeFormat = false;
    int secondDataFrames = 0; // a second data chunk after the first, of other samples
    // In a 32-bit float file: these frames hold NaN in every channel, and every second
    // one of them infinity instead.
    std::vector<int> nonFiniteFrames;

    juce::MemoryBlock bytes() const;
    void write (const juce::File& file) const;

    // The samples of frames of the pattern below, from firstPatternFrame on, as this file
    // stores them.
    juce::MemoryBlock encode (int numFrames, int firstPatternFrame = 0) const;

    // Every sample is this 16-bit value in the sample's two most significant bytes, so a
    // 16- or 24-bit PCM file reads back as it divided by 32768; a 32-bit float file holds
    // that quotient itself.
    static juce::int16 sampleValue (int frame, int channel);
};
