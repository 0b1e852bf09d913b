#include "tools/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace WavFile
{
namespace
{
    juce::String describeFormat (const juce::AudioFormatReader& reader)
    {
        return juce::String ((int) reader.bitsPerSample) + "-bit " + (reader.usesFloatingPointData ? "float" : "PCM");
    }

    bool isAcceptedFormat (const juce::AudioFormatReader& reader)
    {
        if (reader.usesFloatingPointData)
            return reader.bitsPerSample == 32;

        return reader.bitsPerSample == 16 || reader.bitsPerSample == 24;
    }
} // namespace

juce::String read (const juce::File& file, Audio& result)
{
    const auto path = file.getFullPathName();

    if (! file.exists())
        return "input file not found: " + path;

    if (file.isDirectory())
        return "input is a directory, not a WAV file: " + path;

    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (! stream->openedOk())
        return "cannot read input file: " + path + " (" + stream->getStatus().getErrorMessage() + ")";

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (stream.release(), true));

    if (reader == nullptr)
        return "not a WAV file: " + path;

    if (! isAcceptedFormat (*reader))
        return "unsupported sample format " + describeFormat (*reader) + " in " + path + " (use 16/24-bit PCM or 32-bit float)";

    if (reader->numChannels != 1 && reader->numChannels != 2)
        return "unsupported channel count " + juce::String ((int) reader->numChannels) + " in " + path + " (mono or stereo only)";

    if (reader->lengthInSamples > std::numeric_limits<int>::max())
        return "input file is too long: " + path;

    const auto length = (int) reader->lengthInSamples;
    result.samples.setSize ((int) reader->numChannels, length);
    result.sampleRate = reader->sampleRate;

    if (! reader->read (&result.samples, 0, length, 0, true, true))
        return "cannot read the samples of " + path;

    return {};
}

juce::String writeFloat (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    const auto path = file.getFullPathName();
    const auto failure = "cannot write output file: " + path;

    if (file.isDirectory() || ! file.getParentDirectory().isDirectory())
        return failure;

    if (file.exists() && ! file.deleteFile())
        return failure;

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return failure + " (" + stream->getStatus().getErrorMessage() + ")";

    // 32 bits per sample is the float format in JUCE's WAV writer.
    constexpr int floatBits = 32;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), floatBits, {}, 0));

    if (writer == nullptr)
        return failure;

    stream.release();

    if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
        return failure;

    return {};
}
} // namespace WavFile
