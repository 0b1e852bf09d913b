#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <optional>

// The bytes of a RIFF or RF64 WAVE file put together chunk by chunk, with whatever size
// fields a test wants: headers that no ordinary writer makes.
namespace WavChunks
{
// A chunk with its ID, its size field (the body's size unless given) and its body, padded
// to an even length.
juce::MemoryBlock chunk (const char* id, const juce::MemoryBlock& body, std::optional<juce::uint32> sizeField = std::nullopt);

// A 16-byte format chunk; the block align is the frame's size in bytes unless given.
juce::MemoryBlock format (int formatTag, int numChannels, juce::uint32 sampleRate, int bitsPerSample, std::optional<int> blockAlign = std::nullopt);

// A 40-byte extensible format chunk whose sub-format's GUID starts with subFormat, followed
// by the standard GUIDs' tail or, when asked, by one that differs from it in its last byte.
juce::MemoryBlock extensibleFormat (int numChannels, juce::uint32 sampleRate, int bitsPerSample, int validBits, juce::uint32 subFormat, bool standardTail = true);

// An RF64 file's ds64 chunk of 28 bytes, whose table of other chunks' sizes claims this
// many entries without holding any.
juce::MemoryBlock ds64 (juce::uint64 riffSize, juce::uint64 dataSize, juce::uint64 numFrames, juce::uint32 tableLength = 0);

// "RIFF" or "RF64", the size field (the true size unless given), "WAVE" and the chunks.
juce::MemoryBlock file (const char* container, std::initializer_list<juce::MemoryBlock> chunks, std::optional<juce::uint32> sizeField = std::nullopt);
} // namespace WavChunks
