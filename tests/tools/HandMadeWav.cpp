#include "HandMadeWav.h"

namespace
{
// The GUID of the extensible format's sub-format is the format tag followed by these 12 bytes.
constexpr juce::uint8 kSubFormatGuidTail[] { 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

// The extensible format chunk's extra part: valid bits, channel mask and sub-format.
constexpr short kExtensibleExtraSize = 22;
constexpr int kExtensibleFormatChunkSize = 40;
constexpr int kPlainFormatChunkSize = 16;
constexpr int kDs64ChunkSize = 28;
} // namespace

juce::int16 HandMadeWav::sampleValue (int frame, int channel)
{
    // A pattern that differs from frame to frame and between channels.
    return (juce::int16) (((frame * 37 + channel * 1001) % 2000 - 1000) * 16);
}

void HandMadeWav::write (const juce::File& file) const
{
    const auto bytesPerSample = bitsPerSample / 8;
    const auto bytesPerFrame = numChannels * bytesPerSample;
    const auto dataBytes = (juce::int64) declaredFrames * bytesPerFrame;

    juce::MemoryOutputStream data;

    for (int frame = 0; frame < presentFrames; ++frame)
    {
        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto value = (juce::uint16) sampleValue (frame, channel);

            for (int byte = 0; byte < bytesPerSample; ++byte)
            {
                const auto fromTop = bytesPerSample - 1 - byte;
                data.writeByte ((char) (fromTop < 2 ? value >> (8 * (1 - fromTop)) : 0));
            }
        }
    }

    for (int byte = 0; byte < partialFrameBytes; ++byte)
        data.writeByte (0);

    juce::MemoryOutputStream out;
    out.write (rf64 ? "RF64" : "RIFF", 4);
    out.writeInt (rf64 ? -1 : (int) (36 + dataBytes));
    out.write ("WAVE", 4);

    if (rf64)
    {
        out.write ("ds64", 4);
        out.writeInt (kDs64ChunkSize);
        out.writeInt64 (36 + dataBytes); // RIFF size
        out.writeInt64 (dataBytes);
        out.writeInt64 (declaredFrames);
        out.writeInt (0); // no table
    }

    out.write ("fmt ", 4);
    out.writeInt (extensible ? kExtensibleFormatChunkSize : kPlainFormatChunkSize);
    out.writeShort ((short) (extensible ? 0xfffe : formatTag));
    out.writeShort ((short) numChannels);
    out.writeInt (sampleRate);
    out.writeInt (sampleRate * bytesPerFrame);
    out.writeShort ((short) bytesPerFrame);
    out.writeShort ((short) bitsPerSample);

    if (extensible)
    {
        out.writeShort (kExtensibleExtraSize);
        out.writeShort ((short) bitsPerSample);
        out.writeInt (0); // no channel mask
        out.writeInt (formatTag);
        out.write (kSubFormatGuidTail, sizeof (kSubFormatGuidTail));
    }

    out.write ("data", 4);
    out.writeInt (rf64 ? -1 : (int) dataBytes);
    out << data.getMemoryBlock();

    if (listChunkAfterData)
    {
        constexpr char info[] = "INFOISFT\x06\0\0\0tests\0";
        out.write ("LIST", 4);
        out.writeInt ((int) sizeof (info) - 1);
        out.write (info, sizeof (info) - 1);
    }

    file.deleteFile();
    file.replaceWithData (out.getData(), out.getDataSize());
}
