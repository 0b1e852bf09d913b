#include "tools/WavWriter.h"

#include <array>
#include <cmath>

namespace
{
constexpr int kBytesPerSample = 4;
// Frames interleaved and written at a time: the writer holds no more than this many.
constexpr int kFramesPerWrite = 8192;
// What a RIFF size or a data size of 32 bits says when the size is unknown or too large.
constexpr juce::uint32 kSizeNotGiven = 0xffffffff;

// Both forms of the header take 104 bytes, so that one can be rewritten as the other: a RIFF
// file holds a "JUNK" chunk where an RF64 file holds its "ds64" chunk and its longer format
// chunk (the layout the framework's own writer uses).
constexpr size_t kHeaderSize = 104;
// The RIFF size counts everything after the RIFF chunk's own name and size field.
constexpr juce::uint64 kRiffSizeBeyondData = kHeaderSize - 8;
constexpr juce::uint32 kFormatFloat = 3;
constexpr juce::uint32 kFormatExtensible = 0xfffe;
// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, as it is stored.
constexpr std::array<juce::uint8, 16> kFloatSubFormat { 3, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71 };

class HeaderBytes
{
public:
    void text (const char* fourCharacters)
    {
        for (int i = 0; i < 4; ++i)
            bytes[used++] = (juce::uint8) fourCharacters[i];
    }

    void number (juce::uint64 value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes[used++] = (juce::uint8) (value >> (8 * i));
    }

    void zeros (size_t count) { used += count; }

    void raw (const std::array<juce::uint8, 16>& data)
    {
        for (const auto byte : data)
            bytes[used++] = byte;
    }

    std::array<juce::uint8, kHeaderSize> bytes {};
    size_t used = 0;
};

// The header for this many frames, or for an unknown number.
std::array<juce::uint8, kHeaderSize> makeHeader (int numChannels, juce::uint32 sampleRate, std::optional<juce::int64> frames)
{
    const auto bytesPerFrame = (juce::uint64) numChannels * kBytesPerSample;
    const auto dataSize = frames.has_value() ? (juce::uint64) *frames * bytesPerFrame : 0;
    const auto isRf64 = frames.has_value() && dataSize + kRiffSizeBeyondData > kSizeNotGiven;
    const auto size32 = [&] (juce::uint64 size)
    { return frames.has_value() && ! isRf64 ? size : kSizeNotGiven; };

    HeaderBytes header;
    header.text (isRf64 ? "RF64" : "RIFF");
    header.number (size32 (dataSize + kRiffSizeBeyondData), 4);
    header.text ("WAVE");

    if (isRf64)
    {
        header.text ("ds64");
        header.number (28, 4);
        header.number (dataSize + kRiffSizeBeyondData, 8);
        header.number (dataSize, 8);
        header.number ((juce::uint64) *frames, 8);
        header.number (0, 4); // no table of other chunks' sizes
    }
    else
    {
        header.text ("JUNK");
        header.number (52, 4);
        header.zeros (52);
    }

    header.text ("fmt ");
    header.number (isRf64 ? 40 : 16, 4);
    header.number (isRf64 ? kFormatExtensible : kFormatFloat, 2);
    header.number ((juce::uint64) numChannels, 2);
    header.number (sampleRate, 4);
    header.number (sampleRate * bytesPerFrame, 4);
    header.number (bytesPerFrame, 2);
    header.number (kBytesPerSample * 8, 2);

    if (isRf64)
    {
        header.number (22, 2); // the extension's size
        header.number (kBytesPerSample * 8, 2); // valid bits
        header.number (0, 4); // no speaker positions: mono and stereo go without
        header.raw (kFloatSubFormat);
    }

    header.text ("data");
    header.number (size32 (dataSize), 4);
    jassert (header.used == kHeaderSize);
    return header.bytes;
}
} // namespace

WavWriter::WavWriter (Destination& destinationToWrite, int channels, double rate, std::optional<juce::int64> frames)
    : destination (destinationToWrite)
    , numChannels (channels)
    , sampleRate (rate)
    , expectedFrames (frames)
    , channelPointers ((size_t) juce::jmax (0, channels))
    , interleaved ((size_t) kFramesPerWrite * channelPointers.size())
{
}

juce::String WavWriter::start()
{
    // Every digit of the rate, so that a message never shows a rounded one.
    const auto rate = juce::String::formatted ("%.17g", sampleRate);

    if (numChannels < 1 || numChannels > 0xffff)
        return destination.failure ("a WAV header cannot state " + juce::String (numChannels) + " channels");

    if (! (sampleRate >= 1.0 && sampleRate <= kSizeNotGiven) || std::floor (sampleRate) != sampleRate)
        return destination.failure ("a WAV header cannot state a sample rate of " + rate + " Hz");

    if (sampleRate * numChannels * kBytesPerSample > kSizeNotGiven)
        return destination.failure ("at " + rate + " Hz the bytes per second pass what a WAV header can state");

    const auto header = makeHeader (numChannels, (juce::uint32) sampleRate, expectedFrames);
    return destination.write (header.data(), header.size());
}

juce::String WavWriter::write (const juce::AudioBuffer<float>& audio, int startFrame, int numFrames)
{
    using Source = juce::AudioData::Format<juce::AudioData::Float32, juce::AudioData::NativeEndian>;
    using Stored = juce::AudioData::Format<juce::AudioData::Float32, juce::AudioData::LittleEndian>;

    if (! destination.canSeek() && expectedFrames.has_value() && framesWritten + numFrames > *expectedFrames)
        return destination.failure ("more frames than the " + juce::String (*expectedFrames) + " its header declares");

    for (int done = 0; done < numFrames; done += kFramesPerWrite)
    {
        const auto frames = juce::jmin (kFramesPerWrite, numFrames - done);
        for (int channel = 0; channel < numChannels; ++channel)
            channelPointers[(size_t) channel] = audio.getReadPointer (channel, startFrame + done);

        juce::AudioData::interleaveSamples (juce::AudioData::NonInterleavedSource<Source> { channelPointers.data(), numChannels },
            juce::AudioData::InterleavedDest<Stored> { interleaved.get(), numChannels },
            frames);

        if (const auto error = destination.write (interleaved.get(), (size_t) (frames * numChannels * kBytesPerSample)); error.isNotEmpty())
            return error;

        framesWritten += frames;
    }

    return {};
}

juce::String WavWriter::finish()
{
    if (expectedFrames == framesWritten)
        return {};

    if (destination.canSeek())
    {
        const auto header = makeHeader (numChannels, (juce::uint32) sampleRate, framesWritten);
        return destination.writeAt (0, header.data(), header.size());
    }

    if (! expectedFrames.has_value())
        return {};

    return destination.failure ("the audio ended after " + juce::String (framesWritten) + " of the " + juce::String (*expectedFrames)
                                + " frames its header, already sent, declares");
}
