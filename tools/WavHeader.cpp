#include "tools/WavHeader.h"

#include <algorithm>

namespace
{
// Chunk IDs as they read from the file as little-endian 32-bit numbers.
constexpr int chunkId (const char (&name)[5])
{
    return (int) ((juce::uint32) (juce::uint8) name[0] | ((juce::uint32) (juce::uint8) name[1] << 8)
                  | ((juce::uint32) (juce::uint8) name[2] << 16) | ((juce::uint32) (juce::uint8) name[3] << 24));
}

// An RF64 file keeps the real size of a data chunk over 4 GiB in its ds64 chunk and this
// value in the chunk's own size field; in a RIFF file it is the size of a stream's data
// chunk, whose end was not known when its header was written.
constexpr juce::uint32 kSizeNotGiven = 0xffffffff;

// A chunk's ID and size, each 4 bytes.
constexpr int kChunkHeaderBytes = 8;
// The ds64 chunk starts with the RIFF size and the data size, 8 bytes each.
constexpr juce::uint32 kShortestDs64Chunk = 16;

// Format tag, channels, rate, bytes per second, block align and bits per sample.
constexpr juce::uint32 kShortestFormatChunk = 16;
// The extensible format chunk adds its size, valid bits, channel mask and the sub-format,
// whose first four bytes hold the sub-format's tag.
constexpr juce::uint32 kExtensibleFormatChunk = 40;
constexpr int kSubFormatOffset = 24;

void readFormatChunk (juce::InputStream& stream, juce::int64 start, juce::uint32 size, WavHeader& header)
{
    stream.setPosition (start);
    header.formatTag = (juce::uint16) stream.readShort();
    header.numChannels = (juce::uint16) stream.readShort();
    header.sampleRate = (juce::uint32) stream.readInt();
    stream.skipNextBytes (6); // bytes per second, block align
    header.bitsPerSample = (juce::uint16) stream.readShort();

    if (header.formatTag == WavHeader::kFormatExtensible && size >= kExtensibleFormatChunk)
    {
        stream.setPosition (start + kSubFormatOffset);
        header.formatTag = (juce::uint16) stream.readInt();
    }
}

// Whether a chunk's header starts here: an ID of four printable characters and a size
// that fits in the file. Also true at the end of the file, where no audio can follow.
bool startsAChunk (juce::InputStream& stream, juce::int64 position, juce::int64 length)
{
    if (position >= length)
        return true;

    if (position + kChunkHeaderBytes > length)
        return false;

    char id[4];
    stream.setPosition (position);
    stream.read (id, sizeof (id));
    const auto size = (juce::uint32) stream.readInt();

    return std::all_of (std::begin (id), std::end (id), [] (char c)
               { return c >= ' ' && c <= '~'; })
           && position + kChunkHeaderBytes + size <= length;
}
} // namespace

std::optional<WavHeader> WavHeader::read (juce::InputStream& stream)
{
    const auto length = stream.getTotalLength();
    stream.setPosition (0);

    const auto container = stream.readInt();
    // Wrong in a file cut short or never finished, and unused in RF64: the chunks are
    // read to the end of the file whatever it says.
    const auto riffEnd = kChunkHeaderBytes + (juce::int64) (juce::uint32) stream.readInt();
    const auto isRf64 = container == chunkId ("RF64");

    if ((container != chunkId ("RIFF") && ! isRf64) || stream.readInt() != chunkId ("WAVE"))
        return std::nullopt;

    WavHeader header;
    bool hasFormat = false;
    juce::int64 ds64DataSize = 0;
    juce::int64 declaredBytes = 0;
    juce::int64 presentBytes = 0;

    for (auto position = stream.getPosition(); position + kChunkHeaderBytes <= length;)
    {
        stream.setPosition (position);
        const auto id = stream.readInt();
        const auto size = (juce::uint32) stream.readInt();
        const auto body = position + kChunkHeaderBytes;
        auto chunkBytes = (juce::int64) size;

        if (id == chunkId ("ds64") && size >= kShortestDs64Chunk && body + kShortestDs64Chunk <= length)
        {
            stream.skipNextBytes (8); // the RIFF size
            ds64DataSize = stream.readInt64();
        }
        else if (id == chunkId ("fmt ") && size >= kShortestFormatChunk && body + size <= length)
        {
            readFormatChunk (stream, body, size, header);
            hasFormat = true;
        }
        else if (id == chunkId ("data") && header.hasData)
        {
            ++header.ignoredDataChunks;
        }
        else if (id == chunkId ("data"))
        {
            const auto sizeInDs64 = isRf64 && size == kSizeNotGiven;
            declaredBytes = juce::jmax ((juce::int64) 0, sizeInDs64 ? ds64DataSize : chunkBytes);
            // A data chunk of no audio is followed by the next chunk or by the file's end;
            // anything else after a size of 0 is audio whose size was never filled in.
            header.dataSizeUnknown = (declaredBytes == 0 && ! startsAChunk (stream, body, length)) || (! isRf64 && size == kSizeNotGiven);

            if (header.dataSizeUnknown)
                declaredBytes = length - body;

            presentBytes = juce::jmin (declaredBytes, length - body);
            chunkBytes = declaredBytes;
            header.hasData = true;
            header.dataStart = body;
            header.riffEndsBeforeData = ! isRf64 && riffEnd < body + presentBytes;
        }

        // Chunks are padded to an even length.
        position = body + chunkBytes + (chunkBytes & 1);
    }

    if (! hasFormat)
        return std::nullopt;

    // Frames are counted once the format is known, which may come after the data.
    if (const auto frameBytes = header.bytesPerFrame(); frameBytes > 0)
    {
        header.presentFrames = presentBytes / frameBytes;
        header.declaredFrames = header.dataSizeUnknown ? header.presentFrames : declaredBytes / frameBytes;
    }

    return header;
}

bool WavHeader::isAcceptedEncoding() const
{
    if (formatTag == kFormatFloat)
        return bitsPerSample == 32;

    return formatTag == kFormatPcm && (bitsPerSample == 16 || bitsPerSample == 24);
}

juce::String WavHeader::describeEncoding() const
{
    struct Named
    {
        int formatTag;
        const char* name;
    };

    // The compressed encodings found in WAV files in the wild.
    static constexpr Named compressed[] {
        { 0x0002, "ADPCM" },
        { 0x0006, "A-law" },
        { 0x0007, "mu-law" },
        { 0x0011, "IMA ADPCM" },
        { 0x0031, "GSM 6.10" },
        { 0x0055, "MP3" },
    };

    if (formatTag == kFormatPcm || formatTag == kFormatFloat)
        return juce::String (bitsPerSample) + "-bit " + (formatTag == kFormatPcm ? "PCM" : "float");

    for (const auto& named : compressed)
        if (named.formatTag == formatTag)
            return named.name;

    return "format tag 0x" + juce::String::toHexString (formatTag).paddedLeft ('0', 4);
}
