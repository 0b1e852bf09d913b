#include "tools/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace WavFile
{
juce::String writeFloat (const OutputFile& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    // The whole file is made in memory first: the writer goes back to fill in the header's
    // sizes, which a FIFO or a device cannot do, and only a complete file is written out.
    juce::MemoryBlock content;
    {
        // 32 bits per sample is the float format in JUCE's WAV writer.
        constexpr int floatBits = 32;
        auto stream = std::make_unique<juce::MemoryOutputStream> (content, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), floatBits, {}, 0));

        if (writer != nullptr)
            stream.release(); // the writer owns it now

        if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
            return "cannot write output file: " + file.getPath().getFullPathName() + " (the audio could not be encoded)";
    }

    return file.write (content);
}
} // namespace WavFile
