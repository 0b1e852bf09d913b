#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// What a WAV file's own header says, read before any sample is decoded. The decoder refuses
// every encoding it cannot decode as "no WAV file" and reads a file cut short as if the
// missing frames were silence; this walk through the chunks names the encoding and counts
// the whole frames that the file really holds.
struct WavHeader
{
    static constexpr int kFormatPcm = 1;
    static constexpr int kFormatFloat = 3;
    static constexpr int kFormatExtensible = 0xfffe;

    int formatTag = 0; // for an extensible format chunk, the tag of its sub-format
    int numChannels = 0;
    int bitsPerSample = 0;
    bool hasData = false;
    juce::int64 declaredFrames = 0; // as the data chunk's size says
    juce::int64 presentFrames = 0; // whole frames within the file

    // Reads a RIFF or RF64 WAVE file's chunk list from the stream's start; empty when the
    // stream holds no WAVE file or no complete format chunk.
    static std::optional<WavHeader> read (juce::InputStream& stream);

    // 16- or 24-bit PCM or 32-bit float: what the tool takes.
    bool isAcceptedEncoding() const;

    // "24-bit PCM", "64-bit float", "A-law", …
    juce::String describeEncoding() const;

    int bytesPerFrame() const { return numChannels * bitsPerSample / 8; }
};
