#include "tools/WavFile.h"

#include "tools/WavHeader.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace WavFile
{
juce::String read (const juce::File& file, Audio& result, juce::StringArray& warnings)
{
    const auto path = file.getFullPathName();

    if (! file.exists())
        return "input file not found: " + path;

    if (file.isDirectory())
        return "input is a directory, not a WAV file: " + path;

    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (! stream->openedOk())
        return "cannot read input file: " + path + " (" + stream->getStatus().getErrorMessage() + ")";

    const auto header = WavHeader::read (*stream);

    if (! header.has_value())
        return "not a WAV file: " + path;

    if (! header->isAcceptedEncoding())
        return "unsupported WAV encoding " + header->describeEncoding() + " in " + path + " (use 16/24-bit PCM or 32-bit float)";

    if (header->numChannels != 1 && header->numChannels != 2)
        return "unsupported channel count " + juce::String (header->numChannels) + " in " + path + " (mono or stereo only)";

    if (! header->hasData)
        return "no data chunk in " + path + ": the file holds no audio";

    if (header->presentFrames > std::numeric_limits<int>::max())
        return "input file is too long: " + path;

    stream->setPosition (0);
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (stream.release(), true));

    if (reader == nullptr)
        return "not a WAV file: " + path;

    const auto length = (int) juce::jmin (header->presentFrames, reader->lengthInSamples);

    if (length < header->declaredFrames)
        warnings.add (path + " is shorter than its header declares: " + juce::String (length) + " of "
                      + juce::String (header->declaredFrames) + " frames are present; only those are rendered");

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
