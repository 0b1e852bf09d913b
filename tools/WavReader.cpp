/*
 * Turns a WAV input into decoded float frames, one bounded run at a time. open() or
 * openStandardInput() names the input and opens it. start() then has WavHeader read and check the
 * chunks, sets framesToRead, moves a seekable input to the samples and sizes the run buffer.
 * read() fills the caller's buffer run by run until the input ends or the counted frames are in.
 * getEndWarnings() reports from the framesRead and ended that read() leaves behind.
 */
#include "tools/WavReader.h"

#include <cerrno>
#include <cstring>

namespace
{
// Samples are decoded in runs of at most this many frames, so that the raw bytes held at
// any time stay small whatever block a caller asks for.
constexpr int kFramesPerRun = 1 << 14;

template <typename SampleFormat>
void decode (const void* bytes, juce::AudioBuffer<float>& destination, int startFrame, int numFrames)
{
    using Source = juce::AudioData::Format<SampleFormat, juce::AudioData::LittleEndian>;
    using Destination = juce::AudioData::Format<juce::AudioData::Float32, juce::AudioData::NativeEndian>;
    using SourceElement = std::remove_pointer_t<decltype (SampleFormat::data)>;

    // Two pointers are enough: the header check admits only mono or stereo, and read() asserts
    // that the destination has that many channels.
    float* channels[2] {};

    for (int channel = 0; channel < destination.getNumChannels(); ++channel)
        channels[channel] = destination.getWritePointer (channel, startFrame);

    juce::AudioData::deinterleaveSamples (
        juce::AudioData::InterleavedSource<Source> { static_cast<const SourceElement*> (bytes), destination.getNumChannels() },
        juce::AudioData::NonInterleavedDest<Destination> { channels, destination.getNumChannels() },
        numFrames);
}

void decode (const WavFormat& format, const void* bytes, juce::AudioBuffer<float>& destination, int startFrame, int numFrames)
{
    // Only encodings that passed check() get here. Float is one; PCM is chosen by container width,
    // since fewer valid bits sit in the top of the same container.
    if (format.formatTag == WavFormat::kFloat)
        decode<juce::AudioData::Float32> (bytes, destination, startFrame, numFrames);
    else if (format.bitsPerSample == 24)
        decode<juce::AudioData::Int24> (bytes, destination, startFrame, numFrames);
    else
        decode<juce::AudioData::Int16> (bytes, destination, startFrame, numFrames);
}
} // namespace

juce::String WavReader::open (const std::string& fileName)
{
    name = juce::String::fromUTF8 (fileName.data(), (int) fileName.size());
    const auto error = input.open (fileName, true);

    // A missing file gets its own message. Any other open error goes to start(), which reports it
    // with the system's reason.
    if (error == ENOENT)
        return "input file not found: " + name;

    return start (error);
}

juce::String WavReader::openStandardInput()
{
    name = "standard input";
    return start (input.openStandardInput());
}

juce::String WavReader::start (int openError)
{
    if (openError != 0)
        return WavHeader::cannotRead (name, std::strerror (openError));

    if (input.isDirectory())
        return "input is a directory, not a WAV file: " + name;

    if (const auto error = WavHeader::read (input, name, header); error.isNotEmpty())
        return error;

    const auto frameBytes = header.format.bytesPerFrame();

    if (input.canSeek())
    {
        // Only whole frames count: 1003 present bytes of stereo 16-bit audio (4 bytes a frame)
        // give 250 frames, and the last 3 bytes are never read.
        framesToRead = header.presentDataBytes / frameBytes;
        warnings = header.describeProblems (name, framesToRead);

        if (! input.moveTo (header.dataStart))
            return WavHeader::cannotRead (name, input.getError());
    }
    else if (! header.dataSizeUnknown)
    {
        // A stream whose size was never given keeps -1, so read() runs to the input's end.
        framesToRead = header.declaredFrames();
    }

    // One run's worth: 16384 frames of stereo 24-bit audio take 98304 bytes.
    bytes.malloc ((size_t) kFramesPerRun * (size_t) frameBytes);
    return {};
}

std::optional<juce::int64> WavReader::getExpectedFrames() const
{
    return framesToRead >= 0 ? std::optional<juce::int64> (framesToRead) : std::nullopt;
}

WavReader::Block WavReader::read (juce::AudioBuffer<float>& destination, int startFrame, int numFrames)
{
    jassert (destination.getNumChannels() == getNumChannels() && startFrame + numFrames <= destination.getNumSamples());
    const auto frameBytes = header.format.bytesPerFrame();
    Block block;

    while (block.numFrames < numFrames && ! ended)
    {
        auto wanted = (juce::int64) juce::jmin (numFrames - block.numFrames, kFramesPerRun);

        // Reading stops at the counted frames, so nothing after the data chunk is read.
        if (framesToRead >= 0)
            wanted = juce::jmin (wanted, framesToRead - framesRead);

        const auto got = wanted > 0 ? input.read (bytes.get(), wanted * frameBytes) : 0;

        if (got < 0)
        {
            block.error = WavHeader::cannotRead (name, input.getError());
            break;
        }

        // A frame cut off by the input's end is no frame.
        const auto frames = (int) (got / frameBytes);
        decode (header.format, bytes.get(), destination, startFrame + block.numFrames, frames);
        block.numFrames += frames;
        framesRead += frames;
        // A short read ends the audio: asking for 100 frames of 4 bytes and getting 398 bytes
        // decodes 99 frames and drops the last 2 bytes. Reaching framesToRead also ends it, so the
        // next call returns 0 frames.
        ended = got < wanted * frameBytes || framesRead == framesToRead;
    }

    return block;
}

juce::StringArray WavReader::getEndWarnings() const
{
    if (! ended)
        return {};

    // A stream's length is known only now.
    if (! input.canSeek())
        return header.describeProblems (name, framesRead);

    // A file that yields fewer frames than were counted at opening has shrunk while it was read.
    if (framesRead < framesToRead)
        return { name + " became shorter while it was read: " + juce::String (framesRead) + " of its " + juce::String (framesToRead)
                 + " frames are rendered" };

    return {};
}
