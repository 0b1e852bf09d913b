#include "tools/WavFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
juce::File testFile (const juce::String& name)
{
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
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (new juce::FileOutputStream (file), 44100.0, (unsigned int) samples.getNumChannels(), bitsPerSample, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}

TEST (WavFile, ReadsTheAcceptedFormats)
{
    struct Case
    {
        int bitsPerSample; // 32 is float
        int numChannels;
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
        SCOPED_TRACE (juce::String (c.bitsPerSample) + " bits, " + juce::String (c.numChannels) + " channels");
        const auto file = testFile ("accepted.wav");
        const auto original = ramp (c.numChannels, 1000);
        writeWithJuce (file, original, c.bitsPerSample);

        WavFile::Audio audio;
        ASSERT_EQ (WavFile::read (file, audio), "");
        EXPECT_EQ (audio.sampleRate, 44100.0);
        ASSERT_EQ (audio.samples.getNumChannels(), c.numChannels);
        ASSERT_EQ (audio.samples.getNumSamples(), original.getNumSamples());

        for (int channel = 0; channel < c.numChannels; ++channel)
            for (int n = 0; n < original.getNumSamples(); ++n)
                ASSERT_NEAR (audio.samples.getSample (channel, n), original.getSample (channel, n), c.tolerance) << n;
    }
}

TEST (WavFile, RefusesWhatThePlugInCannotTake)
{
    struct Case
    {
        int bitsPerSample;
        int numChannels;
        const char* errorContains;
    };

    const Case cases[] {
        { 8, 2, "unsupported sample format 8-bit PCM" },
        { 16, 3, "unsupported channel count 3" },
        { 32, 6, "unsupported channel count 6" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.errorContains);
        const auto file = testFile ("refused.wav");
        writeWithJuce (file, ramp (c.numChannels, 100), c.bitsPerSample);

        WavFile::Audio audio;
        EXPECT_TRUE (WavFile::read (file, audio).contains (c.errorContains));
    }
}

TEST (WavFile, WritesFloatThatReadsBackBitForBit)
{
    const auto file = testFile ("written.wav");
    auto original = ramp (2, 777);
    original.setSample (0, 5, 1.0e-30f); // tiny and out-of-range values survive unchanged
    original.setSample (1, 6, -1.5f);

    ASSERT_EQ (WavFile::writeFloat (file, original, 96000.0), "");
    // Writing again replaces the file rather than appending to it.
    ASSERT_EQ (WavFile::writeFloat (file, original, 96000.0), "");

    WavFile::Audio audio;
    ASSERT_EQ (WavFile::read (file, audio), "");
    EXPECT_EQ (audio.sampleRate, 96000.0);
    ASSERT_EQ (audio.samples.getNumSamples(), original.getNumSamples());

    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (std::memcmp (audio.samples.getReadPointer (channel), original.getReadPointer (channel), sizeof (float) * 777), 0);
}

TEST (WavFile, ReportsAnUnwritableDestination)
{
    const auto missingFolder = testFile ("no-such-folder").getChildFile ("out.wav");
    EXPECT_TRUE (WavFile::writeFloat (missingFolder, ramp (2, 10), 48000.0).startsWith ("cannot write output file"));
}
} // namespace
