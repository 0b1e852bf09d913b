#include "tools/WavFile.h"

#include "HandMadeWav.h"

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
        juce::StringArray warnings;
        ASSERT_EQ (WavFile::read (file, audio, warnings), "");
        EXPECT_TRUE (warnings.isEmpty());
        EXPECT_EQ (audio.sampleRate, 44100.0);
        ASSERT_EQ (audio.samples.getNumChannels(), c.numChannels);
        ASSERT_EQ (audio.samples.getNumSamples(), original.getNumSamples());

        for (int channel = 0; channel < c.numChannels; ++channel)
            for (int n = 0; n < original.getNumSamples(); ++n)
                ASSERT_NEAR (audio.samples.getSample (channel, n), original.getSample (channel, n), c.tolerance) << n;
    }
}

TEST (WavFile, RefusesWhatThePlugInCannotTakeAndNamesIt)
{
    struct Case
    {
        HandMadeWav wav;
        const char* errorContains;
    };

    const auto wav = [] (int formatTag, int bitsPerSample, int numChannels, bool extensible = false)
    {
        HandMadeWav made;
        made.formatTag = formatTag;
        made.bitsPerSample = bitsPerSample;
        made.numChannels = numChannels;
        made.extensible = extensible;
        return made;
    };

    auto rateZero = wav (1, 16, 2);
    rateZero.sampleRate = 0;

    const Case cases[] {
        { wav (3, 64, 2), "unsupported WAV encoding 64-bit float in " },
        { wav (3, 64, 1, true), "unsupported WAV encoding 64-bit float in " },
        { wav (1, 8, 2), "unsupported WAV encoding 8-bit PCM in " },
        { wav (1, 32, 2, true), "unsupported WAV encoding 32-bit PCM in " },
        { wav (6, 8, 1), "unsupported WAV encoding A-law in " },
        { wav (7, 8, 2), "unsupported WAV encoding mu-law in " },
        { wav (0x11, 4, 2), "unsupported WAV encoding IMA ADPCM in " },
        { wav (0x1234, 16, 2), "unsupported WAV encoding format tag 0x1234 in " },
        { wav (1, 16, 3), "unsupported channel count 3 in " },
        { wav (3, 32, 6, true), "unsupported channel count 6 in " },
        { rateZero, "sample rate of 0 Hz in " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.errorContains);
        const auto file = testFile ("refused.wav");
        c.wav.write (file);

        WavFile::Audio audio;
        juce::StringArray warnings;
        const auto error = WavFile::read (file, audio, warnings);
        EXPECT_TRUE (error.contains (c.errorContains)) << error;
        // Each refusal says what the tool would take instead, or what is wrong with the value.
        const auto explained = error.endsWith ("(use 16/24-bit PCM or 32-bit float)") || error.endsWith ("(mono or stereo only)")
                               || error.endsWith (": the file does not say how fast to play it");
        EXPECT_TRUE (explained) << error;
    }
}

// Headers that say something else than the file holds: a file cut short while copying still
// declares its whole length, a recorder stopped before it finished its header leaves sizes
// of 0, and some writers put the chunks in an unusual order or add a second data chunk.
// Every frame of the first data chunk that the file holds is read, and nothing else.
TEST (WavFile, ReadsTheFramesTheFirstDataChunkHolds)
{
    struct Case
    {
        const char* what;
        HandMadeWav wav;
        int expectedFrames;
        const char* warningContains; // nullptr: no warning
    };

    const auto wav = [] (int declared, int present, int bitsPerSample = 16, int numChannels = 2)
    {
        HandMadeWav made;
        made.declaredFrames = declared;
        made.presentFrames = present;
        made.bitsPerSample = bitsPerSample;
        made.numChannels = numChannels;
        return made;
    };

    auto midFrame = wav (1000, 600);
    midFrame.partialFrameBytes = 3;
    auto rf64 = wav (1000, 250, 24);
    rf64.rf64 = true;
    auto withList = wav (1000, 1000);
    withList.listChunkAfterData = true;
    auto riffTooSmall = wav (4800, 4800);
    riffTooSmall.riffSizeField = 28; // as if the file ended after its format chunk
    auto dataFirst = wav (4800, 4800);
    dataFirst.dataBeforeFormat = true;
    auto twoData = wav (4800, 4800);
    twoData.secondDataFrames = 1000;
    auto sizeZero = wav (4800, 4800);
    sizeZero.dataSizeField = 0;
    sizeZero.riffSizeField = 36;
    auto sizeAllOnes = wav (4800, 4800, 24);
    sizeAllOnes.dataSizeField = 0xffffffff;
    sizeAllOnes.partialFrameBytes = 5;
    auto sizeZeroNoAudio = wav (0, 0);
    sizeZeroNoAudio.listChunkAfterData = true;

    const Case cases[] {
        { "cut after 600 frames", wav (1000, 600), 600, "is shorter than its header declares: 600 of 1000 frames are present; only those are rendered" },
        { "cut inside a frame", midFrame, 600, "600 of 1000 frames are present" },
        { "cut right after the data chunk's header", wav (10, 0, 24, 1), 0, "0 of 10 frames are present" },
        { "RF64 with the size in its ds64 chunk", rf64, 250, "250 of 1000 frames are present" },
        { "whole, with a chunk after the data", withList, 1000, nullptr },
        { "a RIFF size that ends in the data", riffTooSmall, 4800, "has a RIFF size that ends before its data chunk does; all 4800 frames are rendered" },
        { "the data chunk before the format chunk", dataFirst, 4800, nullptr },
        { "a second data chunk", twoData, 4800, "holds more than one data chunk; only the first is rendered" },
        { "sizes of 0, as a recorder stopped early leaves them", sizeZero, 4800, "does not give its data chunk's size (a header never finished); the 4800 frames up to the end of the file are rendered" },
        { "a data size of all ones", sizeAllOnes, 4800, "the 4800 frames up to the end of the file are rendered" },
        { "a data size of 0 and no audio", sizeZeroNoAudio, 0, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = testFile ("cut-short.wav");
        c.wav.write (file);

        WavFile::Audio audio;
        juce::StringArray warnings;
        ASSERT_EQ (WavFile::read (file, audio, warnings), "");

        if (c.warningContains == nullptr)
        {
            EXPECT_TRUE (warnings.isEmpty()) << warnings.joinIntoString ("\n");
        }
        else
        {
            ASSERT_EQ (warnings.size(), 1);
            EXPECT_TRUE (warnings[0].startsWith (file.getFullPathName() + " ")) << warnings[0];
            EXPECT_TRUE (warnings[0].contains (c.warningContains)) << warnings[0];
        }

        ASSERT_EQ (audio.samples.getNumSamples(), c.expectedFrames);
        ASSERT_EQ (audio.samples.getNumChannels(), c.wav.numChannels);

        for (int channel = 0; channel < c.wav.numChannels; ++channel)
            for (int n = 0; n < c.expectedFrames; ++n)
                ASSERT_EQ (audio.samples.getSample (channel, n), (float) HandMadeWav::sampleValue (n, channel) / 32768.0f) << n;
    }
}

TEST (WavFile, RefusesAFileWithoutAudio)
{
    struct Case
    {
        const char* what;
        juce::int64 keptBytes; // of a whole hand-made file
        const char* errorContains;
    };

    // 12 bytes of RIFF header, then the 24-byte format chunk and the data chunk's header.
    const Case cases[] {
        { "cut inside the RIFF header", 10, "not a WAV file: " },
        { "cut inside the format chunk", 30, "not a WAV file: " },
        { "cut before the data chunk", 36, "no data chunk in " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = testFile ("no-audio.wav");
        HandMadeWav().write (file);
        {
            juce::FileOutputStream stream (file);
            ASSERT_TRUE (stream.openedOk());
            ASSERT_TRUE (stream.setPosition (c.keptBytes));
            ASSERT_TRUE (stream.truncate().wasOk());
        }

        WavFile::Audio audio;
        juce::StringArray warnings;
        EXPECT_TRUE (WavFile::read (file, audio, warnings).contains (c.errorContains));
    }
}
} // namespace
