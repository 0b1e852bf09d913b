/*
 * Reads a WAV input to its end through WavReader in the way the tool does, and checks the result
 * against an expected Outcome. The MemoryBlock overload writes the bytes to a file named after the
 * running test, then hands that file to the File overload. The File overload either opens the file
 * directly or loads its bytes into a PipeFeeder and opens the pipe's name. It then reads
 * fixed-size blocks until an error or a zero-frame read and appends each block to samples. expect
 * then compares error, warnings and samples with HandMadeWav's pattern.
 */
#include "WavReading.h"

#include "HandMadeWav.h"
#include "PipeFeeder.h"
#include "tools/WavReader.h"

#include <gtest/gtest.h>

namespace
{
// The pipe's writer sends pieces of this many bytes, which end inside frames and chunks.
constexpr int kBytesAtATime = 333;
} // namespace

WavReading WavReading::of (const juce::File& file, Through through, int blockSize)
{
    WavReading reading;
    // Declared before the reader, so the feeder outlives the reader and keeps the pipe's writing
    // end served for every read below.
    std::optional<PipeFeeder> pipe;
    auto name = file.getFullPathName().toStdString();

    if (through == Through::pipe)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        pipe.emplace (bytes, kBytesAtATime);
        // The reader opens the pipe's name rather than the file's, so the messages that expect
        // checks must name the pipe.
        name = pipe->getName();
    }

    WavReader reader;
    reading.error = reader.open (name);
    reading.name = reader.getName();

    if (reading.error.isNotEmpty())
        return reading;

    reading.expectedFrames = reader.getExpectedFrames();
    reading.sampleRate = reader.getSampleRate();
    reading.samples.setSize (reader.getNumChannels(), 0);
    juce::AudioBuffer<float> block (reader.getNumChannels(), blockSize);

    for (;;)
    {
        const auto read = reader.read (block, 0, blockSize);
        // Overwritten on each block, so after the loop it holds the last read's error, and is
        // empty when the input ended cleanly.
        reading.error = read.error;

        if (read.error.isNotEmpty() || read.numFrames == 0)
            break;

        const auto start = reading.samples.getNumSamples();
        // keepExistingContent is true, so the earlier blocks stay in place and the new frames go
        // after them at start.
        reading.samples.setSize (reader.getNumChannels(), start + read.numFrames, true);

        for (int channel = 0; channel < reader.getNumChannels(); ++channel)
            reading.samples.copyFrom (channel, start, block, channel, 0, read.numFrames);
    }

    // Collected after the loop even when a read failed; the end's warnings exist only once reading
    // has stopped.
    reading.warnings = reader.getWarnings();
    reading.warnings.addArray (reader.getEndWarnings());
    return reading;
}

WavReading WavReading::of (const juce::MemoryBlock& bytes, Through through, int blockSize)
{
    // Named after the test, since the tests run in processes of their own side by side.
    const auto folder = juce::File (KESTROVA_TEST_OUTPUT_DIR).getChildFile ("tools");
    folder.createDirectory();
    const auto file = folder.getChildFile (juce::String (testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav");
    // An empty file is made too, as the framework's replaceWithData would not.
    file.deleteFile();
    // create is what leaves a zero-byte file for an empty input, the "nothing" case.
    file.create();

    if (bytes.getSize() > 0)
        file.replaceWithData (bytes.getData(), bytes.getSize());

    return of (file, through, blockSize);
}

void WavReading::expect (const Outcome& outcome) const
{
    // A negative count marks a refusal; only the error is checked then, for the outcome's text and
    // the input's name.
    if (outcome.numFrames < 0)
    {
        EXPECT_TRUE (error.contains (outcome.text)) << error;
        EXPECT_TRUE (error.contains (name)) << error;
        return;
    }

    // ASSERT rather than EXPECT, so an unexpected error ends the check before warnings and samples
    // are compared.
    ASSERT_EQ (error, "");

    if (outcome.text.isEmpty())
    {
        EXPECT_TRUE (warnings.isEmpty()) << warnings.joinIntoString ("\n");
    }
    else
    {
        ASSERT_EQ (warnings.size(), 1) << warnings.joinIntoString ("\n");
        EXPECT_TRUE (warnings[0].startsWith (name + " ")) << warnings[0];
        EXPECT_TRUE (warnings[0].contains (outcome.text)) << warnings[0];
    }

    ASSERT_EQ (samples.getNumSamples(), outcome.numFrames);

    for (int channel = 0; channel < samples.getNumChannels(); ++channel)
        for (int n = 0; n < outcome.numFrames; ++n)
            ASSERT_EQ (samples.getSample (channel, n), (float) HandMadeWav::sampleValue (n, channel) / 32768.0f) << "frame " << n;
}
