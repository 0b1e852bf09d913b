/*
 * Writes ramps with the framework's WAV writer as 16-bit, 24-bit and 32-bit float, mono and
 * stereo. It reads each back with WavReading, once from the file and once through a pipe. Each
 * read must give no error or warning, 44100 Hz, the written channel and frame counts, and samples
 * within one quantisation step.
 */
#include "WavReading.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
juce::File testFile (const juce::String& name)
{
    // The folder is created but not emptied; each case reuses one file name, and writeWithJuce
    // removes the old file first.
    const auto folder = juce::File (KESTROVA_TEST_OUTPUT_DIR).getChildFile ("tools");
    folder.createDirectory();
    return folder.getChildFile (name);
}

// A ramp from -0.75 to 0.75 in each channel, different per channel.
juce::AudioBuffer<float> ramp (int numChannels, int length)
{
    juce::AudioBuffer<float> buffer (numChannels, length);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int n = 0; n < length; ++n)
            buffer.setSample (channel, n, (channel % 2 == 0 ? 0.75f : -0.75f) * (2.0f * (float) n / (float) (length - 1) - 1.0f));

    return buffer;
}

void writeWithJuce (const juce::File& file, const juce::AudioBuffer<float>& samples, int bitsPerSample)
{
    // A FileOutputStream opened on an existing file writes after its old content, so the file is
    // deleted first.
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::FileOutputStream (file), 44100.0, (unsigned int) samples.getNumChannels(), bitsPerSample, {}, 0));
    // This assertion returns from the helper only; the test goes on to read whatever file exists.
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}

// Files as the framework's writer makes them read back as written, from the file and
// through a pipe.
TEST (WavFile, ReadsTheAcceptedFormats)
{
    struct Case
    {
        int bitsPerSample; // 32 is float
        int numChannels;
        // One step of the integer format's scale, so 16-bit allows 1/32768; float must round-trip
        // exactly.
        float tolerance;
    };

    const Case cases[] {
        { 16, 1, 1.0f / 32768.0f },
        { 16, 2, 1.0f / 32768.0f },
        { 24, 2, 1.0f / 8388608.0f },
        { 32, 1, 0.0f },
        { 32, 2, 0.0f },
    };

    for (const auto& c : cases)
    {
        for (const auto through : { WavReading::Through::file, WavReading::Through::pipe })
        {
            SCOPED_TRACE (juce::String (c.bitsPerSample) + " bits, " + juce::String (c.numChannels) + " channels");
            const auto file = testFile ("accepted.wav");
            const auto original = ramp (c.numChannels, 1000);
            writeWithJuce (file, original, c.bitsPerSample);

            const auto reading = WavReading::of (file, through);
            ASSERT_EQ (reading.error, "");
            EXPECT_TRUE (reading.warnings.isEmpty());
            EXPECT_EQ (reading.sampleRate, 44100u);
            ASSERT_EQ (reading.samples.getNumChannels(), c.numChannels);
            ASSERT_EQ (reading.samples.getNumSamples(), original.getNumSamples());

            for (int channel = 0; channel < c.numChannels; ++channel)
                for (int n = 0; n < original.getNumSamples(); ++n)
                    ASSERT_NEAR (reading.samples.getSample (channel, n), original.getSample (channel, n), c.tolerance) << n;
        }
    }
}
} // namespace
