#include "WavChunks.h"

namespace WavChunks
{
namespace
{
    // A standard sub-format's GUID is its format tag as a 32-bit number, then these bytes.
    constexpr juce::uint8 kStandardGuidTail[] { 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

    // What the extensible chunk adds to the plain one: valid bits, channel mask, sub-format.
    constexpr short kExtensibleExtraSize = 22;

    void writeFormatFields (juce::MemoryOutputStream& out, int formatTag, int numChannels, juce::uint32 sampleRate, int bitsPerSample, int blockAlign)
    {
        out.writeShort ((short) formatTag);
        out.writeShort ((short) numChannels);
        out.writeInt ((int) sampleRate);
        out.writeInt ((int) (sampleRate * (juce::uint32) blockAlign)); // bytes per second, wrapping as a writer's would
        out.writeShort ((short) blockAlign);
        out.writeShort ((short) bitsPerSample);
    }
} // namespace

juce::MemoryBlock chunk (const char* id, const juce::MemoryBlock& body, std::optional<juce::uint32> sizeField)
{
    juce::MemoryOutputStream out;
    out.write (id, 4);
    out.writeInt ((int) sizeField.value_or ((juce::uint32) body.getSize()));
    out << body;

    if (body.getSize() % 2 != 0)
        out.writeByte (0);

    return out.getMemoryBlock();
}

juce::MemoryBlock format (int formatTag, int numChannels, juce::uint32 sampleRate, int bitsPerSample, std::optional<int> blockAlign)
{
    juce::MemoryOutputStream body;
    // Computed wide, so that fields of any size make a chunk; it wraps as a writer's would.
    writeFormatFields (body, formatTag, numChannels, sampleRate, bitsPerSample, blockAlign.value_or ((int) ((juce::int64) numChannels * bitsPerSample / 8)));
    return chunk ("fmt ", body.getMemoryBlock());
}

juce::MemoryBlock extensibleFormat (int numChannels, juce::uint32 sampleRate, int bitsPerSample, int validBits, juce::uint32 subFormat, bool standardTail)
{
    juce::MemoryOutputStream body;
    writeFormatFields (body, 0xfffe, numChannels, sampleRate, bitsPerSample, numChannels * bitsPerSample / 8);
    body.writeShort (kExtensibleExtraSize);
    body.writeShort ((short) validBits);
    body.writeInt (0); // no channel mask
    body.writeInt ((int) subFormat);
    body.write (kStandardGuidTail, sizeof (kStandardGuidTail) - 1);
    body.writeByte ((char) (kStandardGuidTail[sizeof (kStandardGuidTail) - 1] ^ (standardTail ? 0 : 1)));
    return chunk ("fmt ", body.getMemoryBlock());
}

juce::MemoryBlock ds64 (juce::uint64 riffSize, juce::uint64 dataSize, juce::uint64 numFrames, juce::uint32 tableLength)
{
    juce::MemoryOutputStream body;
    body.writeInt64 ((juce::int64) riffSize);
    body.writeInt64 ((juce::int64) dataSize);
    body.writeInt64 ((juce::int64) numFrames);
    body.writeInt ((int) tableLength);
    return chunk ("ds64", body.getMemoryBlock());
}

juce::MemoryBlock file (const char* container, std::initializer_list<juce::MemoryBlock> chunks, std::optional<juce::uint32> sizeField)
{
    juce::MemoryOutputStream body;
    body.write ("WAVE", 4);

    for (const auto& each : chunks)
        body << each;

    juce::MemoryOutputStream out;
    out.write (container, 4);
    out.writeInt ((int) sizeField.value_or ((juce::uint32) body.getDataSize()));
    out << body.getMemoryBlock();
    return out.getMemoryBlock();
}
} // namespace WavChunks
