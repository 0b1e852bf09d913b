#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// What a WAV file's own chunks say: the one reading of the file that decides what is
// rendered. The walk takes the chunks in any order, reads past a RIFF size that ends too
// early, names an encoding that the tool does not take, and counts the whole frames that
// the file really holds.
struct WavHeader
{
    static constexpr int kFormatPcm = 1;
    static constexpr int kFormatFloat = 3;
    static constexpr int kFormatExtensible = 0xfffe;

    int formatTag = 0; // for an extensible format chunk, the tag of its sub-format
    int numChannels = 0;
    juce::uint32 sampleRate = 0;
    int bitsPerSample = 0;
    bool hasData = false;
    juce::int64 dataStart = 0; // where the first data chunk's samples begin
    juce::int64 declaredFrames = 0; // as the data chunk's size says
    juce::int64 presentFrames = 0; // whole frames within the file
    // The data chunk's size is all ones, as a writer that streams leaves it, or 0 with audio
    // after it, as a writer stopped before it filled the size in leaves it; its frames run
    // to the end of the file.
    bool dataSizeUnknown = false;
    bool riffEndsBeforeData = false; // the RIFF size ends before the data chunk does
    int ignoredDataChunks = 0; // data chunks after the first

    // Reads a RIFF or RF64 WAVE file's chunk list from the stream's start; empty when the
    // stream holds no WAVE file or no complete format chunk.
    static std::optional<WavHeader> read (juce::InputStream& stream);

    // 16- or 24-bit PCM or 32-bit float: what the tool takes.
    bool isAcceptedEncoding() const;

    // "24-bit PCM", "64-bit float", "A-law", …
    juce::String describeEncoding() const;

    int bytesPerFrame() const { return numChannels * bitsPerSample / 8; }
};
