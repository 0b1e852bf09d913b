/*
 * Builds a WAV file's bytes from the HandMadeWav fields: encode turns the frame pattern into
 * sample bytes, and bytes wraps them in a format chunk, a data chunk whose size field may disagree
 * with what follows, optional extra chunks and a RIFF or RF64 header. Sizes come from
 * declaredFrames, while only presentFrames and partialFrameBytes are stored, which is how a file
 * cut short is made.
 */
#include "HandMadeWav.h"

#include "WavChunks.h"

namespace
{
// 32-bit float bit patterns.
constexpr juce::uint32 kFloatNaN = 0x7fc00000;
constexpr juce::uint32 kFloatInfinity = 0x7f800000;
} // namespace

juce::MemoryBlock HandMadeWav::encode (int numFrames, int firstPatternFrame) const
{
    const auto bytesPerSample = bitsPerSample / 8;
    juce::MemoryOutputStream data;

    for (int frame = 0; frame < numFrames; ++frame)
    {
        // A frame listed in nonFiniteFrames writes a 32-bit NaN to every channel when its place in
        // the list is even and infinity when it is odd, whatever the format.
        const auto nonFinite = std::find (nonFiniteFrames.begin(), nonFiniteFrames.end(), frame);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            if (nonFinite != nonFiniteFrames.end())
            {
                data.writeInt ((int) ((nonFinite - nonFiniteFrames.begin()) % 2 == 0 ? kFloatNaN : kFloatInfinity));
                continue;
            }

            const auto value = (juce::uint16) sampleValue (firstPatternFrame + frame, channel);

            if (formatTag == 3 && bytesPerSample == 4)
            {
                data.writeFloat ((float) sampleValue (firstPatternFrame + frame, channel) / 32768.0f);
                continue;
            }

            // Bytes go out least significant first, and the value fills the top two: at 24 bits
            // 0x1230 gives 00 30 12, at 16 bits 30 12.
            for (int byte = 0; byte < bytesPerSample; ++byte)
            {
                const auto fromTop = bytesPerSample - 1 - byte;
                data.writeByte ((char) (fromTop < 2 ? value >> (8 * (1 - fromTop)) : 0));
            }
        }
    }

    return data.getMemoryBlock();
}

// Frame 0 gives -16000 on channel 0 and 16 on channel 1, frame 1 on channel 0 gives -15408, and
// every value lies from -16000 to 15984.
juce::int16 HandMadeWav::sampleValue (int frame, int channel)
{
    // A pattern that differs from frame to frame and between channels.
    return (juce::int16) (((frame * 37 + channel * 1001) % 2000 - 1000) * 16);
}

juce::MemoryBlock HandMadeWav::bytes() const
{
    const auto bytesPerFrame = numChannels * bitsPerSample / 8;
    const auto dataBytes = (juce::int64) declaredFrames * bytesPerFrame;

    auto data = encode (presentFrames);

    // The partial frame is zeroed bytes appended after the whole frames.
    data.setSize (data.getSize() + (size_t) partialFrameBytes, true);

    const auto format = extensible ? WavChunks::extensibleFormat (numChannels, (juce::uint32) sampleRate, bitsPerSample, bitsPerSample, (juce::uint32) formatTag)
                                   : WavChunks::format (formatTag, numChannels, (juce::uint32) sampleRate, bitsPerSample);

    juce::MemoryOutputStream chunks;

    if (! dataBeforeFormat)
        chunks << format;

    chunks.write ("data", 4);
    // Written by hand, not through WavChunks::chunk, so the size can be declaredFrames' size or
    // dataSizeField rather than the bytes that follow; RF64 puts 0xFFFFFFFF here and the real size
    // in ds64.
    chunks.writeInt (rf64 ? -1 : (int) (dataSizeField >= 0 ? dataSizeField : dataBytes));
    chunks << data;

    if (dataBeforeFormat)
        chunks << format;

    if (secondDataFrames > 0)
    {
        // Frames that follow on from the first chunk's, so that reading them in its place shows.
        const auto more = encode (secondDataFrames, presentFrames);
        chunks << WavChunks::chunk ("data", more);
    }

    if (listChunkAfterData)
    {
        // An INFO list with one 6-byte ISFT entry, "tests" and its terminator; sizeof minus 1
        // drops the literal's own extra terminator.
        constexpr char info[] = "INFOISFT\x06\0\0\0tests\0";
        chunks << WavChunks::chunk ("LIST", juce::MemoryBlock (info, sizeof (info) - 1));
    }

    // The RIFF size counts "WAVE" and the chunks; a file cut short still declares its whole length.
    const auto wholeChunkBytes = (juce::int64) chunks.getDataSize() + dataBytes - (juce::int64) data.getSize();

    juce::MemoryOutputStream out;
    out.write (rf64 ? "RF64" : "RIFF", 4);
    out.writeInt (rf64 ? -1 : (int) (riffSizeField >= 0 ? riffSizeField : 4 + wholeChunkBytes));
    out.write ("WAVE", 4);

    if (rf64)
        out << WavChunks::ds64 ((juce::uint64) (4 + wholeChunkBytes), (juce::uint64) dataBytes, (juce::uint64) declaredFrames);

    out << chunks.getMemoryBlock();
    return out.getMemoryBlock();
}

void HandMadeWav::write (const juce::File& file) const
{
    const auto content = bytes();
    file.deleteFile();
    file.replaceWithData (content.getData(), content.getSize());
}
