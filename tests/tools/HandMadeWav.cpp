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

// 32-bit float bit patterns.
constexpr juce::uint32 kFloatNaN = 0x7fc00000;
constexpr juce::uint32 kFloatInfinity = 0x7f800000;

juce::MemoryBlock samples (const HandMadeWav& wav, int numFrames, int firstPatternFrame)
{
    const auto bytesPerSample = wav.bitsPerSample / 8;
    juce::MemoryOutputStream data;

    for (int frame = 0; frame < numFrames; ++frame)
    {
        const auto nonFinite = std::find (wav.nonFiniteFrames.begin(), wav.nonFiniteFrames.end(), frame);

        for (int channel = 0; channel < wav.numChannels; ++channel)
        {
            if (nonFinite != wav.nonFiniteFrames.end())
            {
                data.writeInt ((int) ((nonFinite - wav.nonFiniteFrames.begin()) % 2 == 0 ? kFloatNaN : kFloatInfinity));
                continue;
            }

            const auto value = (juce::uint16) HandMadeWav::sampleValue (firstPatternFrame + frame, channel);

            if (wav.formatTag == 3 && bytesPerSample == 4)
            {
                data.writeFloat ((float) HandMadeWav::sampleValue (firstPatternFrame + frame, channel) / 32768.0f);
                continue;
            }

            for (int byte = 0; byte < bytesPerSample; ++byte)
            {
                const auto fromTop = bytesPerSample - 1 - byte;
                data.writeByte ((char) (fromTop < 2 ? value >> (8 * (1 - fromTop)) : 0));
            }
        }
    }

    return data.getMemoryBlock();
}
} // namespace

juce::int16 HandMadeWav::sampleValue (int frame, int channel)
{
    // A pattern that differs from frame to frame and between channels.
    return (juce::int16) (((frame * 37 + channel * 1001) % 2000 - 1000) * 16);
}

void HandMadeWav::write (const juce::File& file) const
{
    const auto bytesPerFrame = numChannels * bitsPerSample / 8;
    const auto dataBytes = (juce::int64) declaredFrames * bytesPerFrame;

    auto data = samples (*this, presentFrames, 0);

    data.setSize (data.getSize() + (size_t) partialFrameBytes, true);

    juce::MemoryOutputStream format;
    format.write ("fmt ", 4);
    format.writeInt (extensible ? kExtensibleFormatChunkSize : kPlainFormatChunkSize);
    format.writeShort ((short) (extensible ? 0xfffe : formatTag));
    format.writeShort ((short) numChannels);
    format.writeInt (sampleRate);
    format.writeInt (sampleRate * bytesPerFrame);
    format.writeShort ((short) bytesPerFrame);
    format.writeShort ((short) bitsPerSample);

    if (extensible)
    {
        format.writeShort (kExtensibleExtraSize);
        format.writeShort ((short) bitsPerSample);
        format.writeInt (0); // no channel mask
        format.writeInt (formatTag);
        format.write (kSubFormatGuidTail, sizeof (kSubFormatGuidTail));
    }

    juce::MemoryOutputStream chunks;

    if (! dataBeforeFormat)
        chunks << format.getMemoryBlock();

    chunks.write ("data", 4);
    chunks.writeInt (rf64 ? -1 : (int) (dataSizeField >= 0 ? dataSizeField : dataBytes));
    chunks << data;

    if (dataBeforeFormat)
        chunks << format.getMemoryBlock();

    if (secondDataFrames > 0)
    {
        // Frames that follow on from the first chunk's, so that reading them in its place shows.
        const auto more = samples (*this, secondDataFrames, presentFrames);
        chunks.write ("data", 4);
        chunks.writeInt ((int) more.getSize());
        chunks << more;
    }

    if (listChunkAfterData)
    {
        constexpr char info[] = "INFOISFT\x06\0\0\0tests\0";
        chunks.write ("LIST", 4);
        chunks.writeInt ((int) sizeof (info) - 1);
        chunks.write (info, sizeof (info) - 1);
    }

    // The RIFF size counts "WAVE" and the chunks; a file cut short still declares its whole length.
    const auto wholeChunkBytes = (juce::int64) chunks.getDataSize() + dataBytes - (juce::int64) data.getSize();

    juce::MemoryOutputStream out;
    out.write (rf64 ? "RF64" : "RIFF", 4);
    out.writeInt (rf64 ? -1 : (int) (riffSizeField >= 0 ? riffSizeField : 4 + wholeChunkBytes));
    out.write ("WAVE", 4);

    if (rf64)
    {
        out.write ("ds64", 4);
        out.writeInt (kDs64ChunkSize);
        out.writeInt64 (4 + wholeChunkBytes); // RIFF size
        out.writeInt64 (dataBytes);
        out.writeInt64 (declaredFrames);
        out.writeInt (0); // no table
    }

    out << chunks.getMemoryBlock();

    file.deleteFile();
    file.replaceWithData (out.getData(), out.getDataSize());
}
