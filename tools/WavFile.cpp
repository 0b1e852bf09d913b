/*
 * Loads a whole mono or stereo WAV file into a float buffer. read checks the file and the header
 * that WavHeader::read parses, rejecting encodings, channel counts and lengths it cannot handle,
 * and reports header oddities as warnings. It then sizes the result and has readSamples decode the
 * data chunk in fixed runs of frames. decode converts one run from interleaved little-endian
 * samples into the buffer's separate float channels.
 */
#include "tools/WavFile.h"

#include "tools/WavHeader.h"

namespace WavFile
{
namespace
{
    // Samples are decoded in runs of this many frames, so that the raw bytes never take
    // as much memory again as the decoded file.
    constexpr int kFramesPerRun = 1 << 16;

    // SourceElement is the type the format's data pointer points at, so the raw bytes can be
    // handed over as that type; the run lands in the destination from startFrame on.
    template <typename SampleFormat>
    void decode (const void* bytes, juce::AudioBuffer<float>& destination, int startFrame, int numFrames)
    {
        using Source = juce::AudioData::Format<SampleFormat, juce::AudioData::LittleEndian>;
        using Destination = juce::AudioData::Format<juce::AudioData::Float32, juce::AudioData::NativeEndian>;
        using SourceElement = std::remove_pointer_t<decltype (SampleFormat::data)>;

        // Two slots suffice because read accepts only one or two channels.
        float* channels[2] {};

        for (int channel = 0; channel < destination.getNumChannels(); ++channel)
            channels[channel] = destination.getWritePointer (channel, startFrame);

        juce::AudioData::deinterleaveSamples (
            juce::AudioData::InterleavedSource<Source> { static_cast<const SourceElement*> (bytes), destination.getNumChannels() },
            juce::AudioData::NonInterleavedDest<Destination> { channels, destination.getNumChannels() },
            numFrames);
    }

    // The samples of the frames the header counts, from where it found them.
    bool readSamples (juce::InputStream& stream, const WavHeader& header, juce::AudioBuffer<float>& samples)
    {
        // Holds one run's bytes: for stereo 24-bit, 6 bytes a frame, that is 393216 bytes.
        juce::HeapBlock<char> bytes ((size_t) kFramesPerRun * (size_t) header.bytesPerFrame());

        if (! stream.setPosition (header.dataStart))
            return false;

        // The last run is shorter: 100000 frames are read as 65536 and then 34464.
        for (int start = 0; start < samples.getNumSamples(); start += kFramesPerRun)
        {
            const auto numFrames = juce::jmin (kFramesPerRun, samples.getNumSamples() - start);
            const auto numBytes = numFrames * header.bytesPerFrame();

            // Any short read fails the whole load, so nothing partial is reported as success.
            if (stream.read (bytes.get(), numBytes) != numBytes)
                return false;

            // The encoding check in read comes first; here float is chosen by the format tag and
            // PCM by its bit depth, with anything not 24-bit taken as 16-bit.
            if (header.formatTag == WavHeader::kFormatFloat)
                decode<juce::AudioData::Float32> (bytes.get(), samples, start, numFrames);
            else if (header.bitsPerSample == 24)
                decode<juce::AudioData::Int24> (bytes.get(), samples, start, numFrames);
            else
                decode<juce::AudioData::Int16> (bytes.get(), samples, start, numFrames);
        }

        return true;
    }

    void warnAboutTheHeader (const WavHeader& header, const juce::String& path, juce::StringArray& warnings)
    {
        const auto frames = juce::String (header.presentFrames);

        // The first three cases exclude each other, so a file gets at most one of them; the data
        // chunk count is warned about on its own.
        if (header.dataSizeUnknown && header.presentFrames > 0)
            warnings.add (path + " does not give its data chunk's size (a header never finished); the " + frames
                          + " frames up to the end of the file are rendered");
        else if (header.presentFrames < header.declaredFrames)
            warnings.add (path + " is shorter than its header declares: " + frames + " of " + juce::String (header.declaredFrames)
                          + " frames are present; only those are rendered");
        else if (header.riffEndsBeforeData)
            warnings.add (path + " has a RIFF size that ends before its data chunk does; all " + frames + " frames are rendered");

        if (header.ignoredDataChunks > 0)
            warnings.add (path + " holds more than one data chunk; only the first is rendered");
    }
} // namespace

juce::String read (const juce::File& file, Audio& result, juce::StringArray& warnings)
{
    const auto path = file.getFullPathName();

    if (! file.exists())
        return "input file not found: " + path;

    if (file.isDirectory())
        return "input is a directory, not a WAV file: " + path;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return "cannot read input file: " + path + " (" + stream.getStatus().getErrorMessage() + ")";

    const auto header = WavHeader::read (stream);

    if (! header.has_value())
        return "not a WAV file: " + path;

    if (! header->isAcceptedEncoding())
        return "unsupported WAV encoding " + header->describeEncoding() + " in " + path + " (use 16/24-bit PCM or 32-bit float)";

    if (header->numChannels != 1 && header->numChannels != 2)
        return "unsupported channel count " + juce::String (header->numChannels) + " in " + path + " (mono or stereo only)";

    if (header->sampleRate == 0)
        return "sample rate of 0 Hz in " + path + ": the file does not say how fast to play it";

    if (! header->hasData)
        return "no data chunk in " + path + ": the file holds no audio";

    // The buffer counts frames in an int, so a longer file cannot be held.
    if (header->presentFrames > std::numeric_limits<int>::max())
        return "input file is too long: " + path;

    // Warnings are added before the samples are read, so they stay even when reading then fails.
    warnAboutTheHeader (*header, path, warnings);

    result.samples.setSize (header->numChannels, (int) header->presentFrames);
    result.sampleRate = header->sampleRate;

    if (! readSamples (stream, *header, result.samples))
        return "cannot read the samples of " + path;

    return {};
}
} // namespace WavFile
