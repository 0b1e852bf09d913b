#include "tools/WavHeader.h"

#include <algorithm>
#include <optional>

namespace
{
// Chunk IDs as they read from the file as little-endian 32-bit numbers.
constexpr juce::uint32 chunkId (const char (&name)[5])
{
    return (juce::uint32) (juce::uint8) name[0] | ((juce::uint32) (juce::uint8) name[1] << 8) | ((juce::uint32) (juce::uint8) name[2] << 16)
           | ((juce::uint32) (juce::uint8) name[3] << 24);
}

// An RF64 file keeps the real size of a data chunk over 4 GiB in its ds64 chunk and this
// value in the chunk's own size field; in a RIFF file it is the size of a stream's data
// chunk, whose end was not known when its header was written.
constexpr juce::uint32 kSizeNotGiven = 0xffffffff;

// "RIFF", the RIFF size and "WAVE"; then chunks, each with an ID and a size of 4 bytes.
constexpr int kRiffHeaderBytes = 12;
constexpr int kChunkHeaderBytes = 8;

// The ds64 chunk holds the RIFF size, the data size and the sample count, 8 bytes each,
// then the length of a table of other chunks' sizes, 12 bytes an entry.
constexpr juce::uint32 kShortestDs64Chunk = 16;
constexpr int kDs64DataSizeOffset = 8;
constexpr int kDs64TableLengthOffset = 24;
constexpr juce::uint32 kDs64TableStart = 28;
constexpr juce::uint32 kDs64TableEntryBytes = 12;

// One pass over the chunks, taking what the header needs from each.
class ChunkWalk
{
public:
    ChunkWalk (InputDescriptor& inputToRead, const juce::String& inputName, WavHeader& result)
        : input (inputToRead)
        , name (inputName)
        , header (result)
    {
    }

    juce::String run()
    {
        for (juce::int64 position = kRiffHeaderBytes; input.moveTo (position);)
        {
            juce::uint8 bytes[kChunkHeaderBytes];
            const auto got = input.read (bytes, kChunkHeaderBytes);

            if (got < kChunkHeaderBytes)
                break;

            const auto id = juce::ByteOrder::littleEndianInt (bytes);
            const auto size = juce::ByteOrder::littleEndianInt (bytes + 4);
            const auto body = position + kChunkHeaderBytes;
            // What the input holds of the chunk: its size, bounded by the end of a file, so
            // that no sum below can overflow. A stream's end is not known before it comes.
            auto chunkBytes = input.canSeek() ? juce::jmin ((juce::int64) size, input.getLength() - body) : (juce::int64) size;
            lastChunk = { position, size };
            juce::String error;

            if (id == chunkId ("ds64") && header.isRf64 && ! hasDs64 && ! hasData)
                error = readDs64 (size, chunkBytes);
            else if (id == chunkId ("fmt "))
                error = readFormat (size, chunkBytes);
            else if (id == chunkId ("data") && hasData)
                ++header.ignoredDataChunks;
            else if (id == chunkId ("data"))
                error = readData (size, body, chunkBytes);

            if (error.isNotEmpty())
                return error;

            // A stream's audio is read as it arrives, from its data chunk on.
            if (hasData && ! input.canSeek())
                break;

            // Chunks are padded to an even length.
            position = body + chunkBytes + (chunkBytes & 1);
        }

        return input.hasFailed() ? cannotRead() : finish();
    }

private:
    struct Chunk
    {
        juce::int64 start = -1;
        juce::uint32 size = 0;
    };

    juce::String cannotRead() const { return WavHeader::cannotRead (name, input.getError()); }

    juce::String runsPastTheEnd (const char* chunk) const { return "the " + juce::String (chunk) + " chunk in " + name + " runs past the end of the file"; }

    // Reads the start of a chunk's body, refusing a chunk that the input does not hold.
    juce::String readBody (juce::uint8* bytes, juce::uint32 numBytes, const char* chunk)
    {
        const auto got = input.read (bytes, numBytes);

        if (got < 0)
            return cannotRead();

        return got < numBytes ? runsPastTheEnd (chunk) : juce::String();
    }

    juce::String readDs64 (juce::uint32 size, juce::int64 chunkBytes)
    {
        if (size < kShortestDs64Chunk)
            return "ds64 chunk of " + juce::String (size) + " bytes in " + name + ": too short to give the data's size";

        if (chunkBytes < size)
            return runsPastTheEnd ("ds64");

        juce::uint8 bytes[kDs64TableStart] {};

        if (const auto error = readBody (bytes, juce::jmin (size, kDs64TableStart), "ds64"); error.isNotEmpty())
            return error;

        const auto tableLength = (juce::uint64) juce::ByteOrder::littleEndianInt (bytes + kDs64TableLengthOffset);

        if (size >= kDs64TableStart && tableLength * kDs64TableEntryBytes > size - kDs64TableStart)
            return "the ds64 chunk in " + name + " lists more chunk sizes than it holds";

        ds64DataSize = juce::ByteOrder::littleEndianInt64 (bytes + kDs64DataSizeOffset);
        hasDs64 = true;
        return {};
    }

    juce::String readFormat (juce::uint32 size, juce::int64 chunkBytes)
    {
        // Readers differ on which of two format chunks the audio follows, and the file does
        // not say: any choice would render some files' samples as something else.
        if (hasFormat)
            return "more than one format chunk in " + name + ": the file does not say which one its audio is in";

        if (size < (juce::uint32) WavFormat::kShortestChunk)
            return "format chunk of " + juce::String (size) + " bytes in " + name + ": too short to say how the audio is stored";

        if (chunkBytes < size)
            return runsPastTheEnd ("format");

        juce::uint8 bytes[WavFormat::kExtensibleChunk] {};

        if (const auto error = readBody (bytes, juce::jmin (size, (juce::uint32) WavFormat::kExtensibleChunk), "format"); error.isNotEmpty())
            return error;

        header.format = WavFormat::parse (bytes, size);
        hasFormat = true;
        return {};
    }

    juce::String readData (juce::uint32 size, juce::int64 body, juce::int64& chunkBytes)
    {
        if (header.isRf64 && ! hasDs64)
            return "no ds64 chunk before the data chunk in " + name + ": an RF64 file gives the data's size there";

        if (! input.canSeek() && ! hasFormat)
            return name + ": the data chunk comes before the format chunk, which a pipe cannot be read back for";

        header.declaredDataBytes = header.isRf64 && size == kSizeNotGiven ? ds64DataSize : size;
        header.dataSizeUnknown = ! header.isRf64 && size == kSizeNotGiven;
        header.dataStart = body;
        hasData = true;

        // A data chunk of no audio is followed by the next chunk or by the input's end;
        // anything else after a size of 0 is audio whose size was never filled in.
        if (header.declaredDataBytes == 0)
        {
            const auto followedByAChunk = startsAChunk (body);

            if (! followedByAChunk.has_value())
                return cannotRead();

            header.dataSizeUnknown = ! *followedByAChunk;
        }

        if (input.canSeek())
        {
            const auto remaining = input.getLength() - body;
            header.presentDataBytes = header.dataSizeUnknown ? remaining : (juce::int64) std::min (header.declaredDataBytes, (juce::uint64) remaining);
            chunkBytes = header.presentDataBytes;
        }

        return {};
    }

    // Whether a chunk's header comes next: an ID of four printable characters and, where
    // the input's length is known, a size that fits in it. Also true at the input's end,
    // where no audio can follow. Empty when the input cannot be read.
    std::optional<bool> startsAChunk (juce::int64 position)
    {
        juce::uint8 bytes[kChunkHeaderBytes];
        const auto got = input.peek (bytes, kChunkHeaderBytes);

        if (got < 0)
            return std::nullopt;

        if (got < kChunkHeaderBytes)
            return got == 0;

        const auto printable = std::all_of (bytes, bytes + 4, [] (juce::uint8 c)
            { return c >= ' ' && c <= '~'; });
        const auto size = (juce::int64) juce::ByteOrder::littleEndianInt (bytes + 4);
        return printable && (! input.canSeek() || position + kChunkHeaderBytes + size <= input.getLength());
    }

    juce::String finish() const
    {
        // Where the walk stopped because a chunk claims more than the input holds, the
        // refusal says so: that is why the chunks after it were not found.
        const auto end = input.canSeek() ? input.getLength() : input.getPosition();
        const auto cutOff = lastChunk.start >= 0 && lastChunk.start + kChunkHeaderBytes + (juce::int64) lastChunk.size > end
                                ? " (the chunk at byte " + juce::String (lastChunk.start) + " claims " + juce::String (lastChunk.size)
                                      + " bytes, past the end of the file)"
                                : juce::String();

        if (! hasFormat)
            return "no format chunk in " + name + ": the file does not say how its audio is stored" + cutOff;

        if (const auto problem = header.format.check (name); problem.isNotEmpty())
            return problem;

        if (! hasData)
            return "no data chunk in " + name + ": the file holds no audio" + cutOff;

        return {};
    }

    InputDescriptor& input;
    const juce::String& name;
    WavHeader& header;
    bool hasFormat = false;
    bool hasData = false;
    bool hasDs64 = false;
    juce::uint64 ds64DataSize = 0;
    Chunk lastChunk;
};
} // namespace

juce::String WavHeader::read (InputDescriptor& input, const juce::String& name, WavHeader& header)
{
    juce::uint8 bytes[kRiffHeaderBytes] {};
    const auto got = input.read (bytes, kRiffHeaderBytes);

    if (got < 0)
        return cannotRead (name, input.getError());

    const auto container = juce::ByteOrder::littleEndianInt (bytes);
    header.isRf64 = container == chunkId ("RF64");

    if (got < kRiffHeaderBytes || (container != chunkId ("RIFF") && ! header.isRf64) || juce::ByteOrder::littleEndianInt (bytes + 8) != chunkId ("WAVE"))
        return "not a WAV file: " + name;

    // Wrong in a file cut short or never finished, and unused in RF64: the chunks are read
    // to the end of the file whatever it says.
    header.riffEnd = kChunkHeaderBytes + (juce::int64) juce::ByteOrder::littleEndianInt (bytes + 4);
    return ChunkWalk (input, name, header).run();
}

juce::String WavHeader::cannotRead (const juce::String& name, const juce::String& reason)
{
    return "cannot read input file: " + name + " (" + reason + ")";
}

juce::StringArray WavHeader::describeProblems (const juce::String& name, juce::int64 presentFrames) const
{
    juce::StringArray problems;
    const auto frames = juce::String (presentFrames);

    if (dataSizeUnknown && presentFrames > 0)
        problems.add (name + " does not give its data chunk's size (a header never finished); the " + frames
                      + " frames up to the end of the file are rendered");
    else if (! dataSizeUnknown && presentFrames < declaredFrames())
        problems.add (name + " is shorter than its header declares: " + frames + " of " + juce::String (declaredFrames())
                      + " frames are present; only those are rendered");
    else if (! isRf64 && riffEnd < dataStart + presentFrames * format.bytesPerFrame())
        problems.add (name + " has a RIFF size that ends before its data chunk does; all " + frames + " frames are rendered");

    if (ignoredDataChunks > 0)
        problems.add (name + " holds more than one data chunk; only the first is rendered");

    return problems;
}
