#pragma once

#include <juce_core/juce_core.h>

// What a WAV file's format chunk says about its samples, and whether the tool takes them.
// Nothing is computed from the fields before they are checked, so no field, however
// large, can make the arithmetic on it overflow.
struct WavFormat
{
    static constexpr int kPcm = 1;
    static constexpr int kFloat = 3;
    static constexpr int kExtensible = 0xfffe;

    // Every rate up to this one goes through a render and into the output's header exactly,
    // and no field of that header, such as the bytes per second, overflows.
    static constexpr juce::uint32 kHighestSampleRate = 768000;

    // Format tag, channels, rate, bytes per second, block align and bits per sample.
    static constexpr int kShortestChunk = 16;
    // The extensible chunk adds the size of what it adds, the valid bits, the channel mask
    // and the sub-format's GUID.
    static constexpr int kExtensibleChunk = 40;

    int formatTag = 0; // of an extensible chunk, its sub-format's, where that is a standard one
    int numChannels = 0;
    juce::uint32 sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
    int validBitsPerSample = 0; // an extensible chunk's own; else the bits per sample
    juce::String subFormatGuid; // an extensible sub-format that is no standard tag

    // Reads a format chunk of the given size (at least kShortestChunk) from its first
    // min (size, kExtensibleChunk) bytes.
    static WavFormat parse (const juce::uint8* bytes, juce::uint32 size);

    // Why the tool cannot take these samples, naming the input; empty when it can: 16- or
    // 24-bit PCM or 32-bit float, mono or stereo, whole frames of packed samples, at a rate
    // from 1 Hz to kHighestSampleRate.
    juce::String check (const juce::String& name) const;

    // Only meaningful once check() has passed.
    int bytesPerFrame() const { return numChannels * (bitsPerSample / 8); }

    // "24-bit PCM", "64-bit float", "A-law", …
    juce::String describeEncoding() const;
};
