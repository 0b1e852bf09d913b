/*
 * Tests WavWriter against the WAV writer of the audio framework and against its own header rules.
 * Helpers make a test signal, read little-endian header fields and produce reference bytes with
 * juce::WavAudioFormat. Two more helpers drive a WavWriter either into a file through
 * Destination's open, complete and commit, or into a POSIX pipe, which cannot seek. The tests
 * compare whole files byte for byte and check the RIFF and data sizes that a stream or a file gets
 * for each declared frame count. They also check the switch to RF64 past 32-bit sizes and which
 * sample rates a header may state.
 */
#include "tools/WavWriter.h"

#include "TestFolder.h"
#include "WavReading.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
// Both the RIFF and the RF64 form are this long; the data chunk's 4-byte size field is their last
// four bytes, at offset 100.
constexpr size_t kHeaderSize = 104;

// Different in each channel, with a tiny and an out-of-range value that must come through
// unchanged.
juce::AudioBuffer<float> testSignal (int numChannels, int length)
{
    juce::AudioBuffer<float> buffer (numChannels, length);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int n = 0; n < length; ++n)
            buffer.setSample (channel, n, (float) std::sin (0.01 * n * (channel + 1)));

    buffer.setSample (0, 5, 1.0e-30f);
    // In mono this lands in channel 0 as well, beside the tiny value.
    buffer.setSample (numChannels - 1, 6, -1.5f);
    return buffer;
}

juce::uint64 numberAt (const std::string& bytes, size_t offset, int size)
{
    juce::uint64 value = 0;

    // Little-endian: the highest byte is taken first and shifted down. For example, the bytes 80
    // BB 00 00 give 0xBB80, which is 48000.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | (juce::uint8) bytes[offset + (size_t) i];

    return value;
}

// What the framework's own writer makes of the same audio, which players have long read.
std::string writtenByTheFramework (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    juce::MemoryBlock bytes;
    {
        // The writer owns the stream. The inner scope destroys it before the bytes are copied out,
        // so whatever it writes on closing is already in the block.
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            new juce::MemoryOutputStream (bytes, false), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
    return { static_cast<const char*> (bytes.getData()), bytes.getSize() };
}

// Writes the audio to a file through its temporary file, as the tool does.
juce::String writeFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, std::optional<juce::int64> declared)
{
    // Each step runs only if every step before it succeeded. commit is reached only after the
    // whole sequence, so a failed run leaves no finished file behind.
    Destination destination (file.getFullPathName().toStdString(), "output file");
    WavWriter writer (destination, audio.getNumChannels(), sampleRate, declared);
    auto error = destination.open();

    if (error.isEmpty())
        error = writer.start();

    if (error.isEmpty())
        error = writer.write (audio, 0, audio.getNumSamples());

    if (error.isEmpty())
        error = writer.finish();

    if (error.isEmpty())
        error = destination.complete();

    return error.isEmpty() ? destination.commit() : error;
}

// Writes the audio into a pipe, a stream that cannot seek, and returns what came out of it
// and the error the writer reported.
std::pair<std::string, juce::String> writeStream (const juce::AudioBuffer<float>& audio, double sampleRate, std::optional<juce::int64> declared)
{
    int ends[2];

    // If no pipe can be made, an empty pair comes back, and the callers' size checks then fail.
    if (pipe (ends) != 0)
        return {};

    juce::String error;
    {
        // /dev/fd/N lets Destination open the pipe's writing end by path. The scope ends the
        // writer and destination before the test closes its own copy of that end.
        Destination destination ("/dev/fd/" + std::to_string (ends[1]), "output file");
        WavWriter writer (destination, audio.getNumChannels(), sampleRate, declared);
        error = writer.start();

        if (error.isEmpty())
            error = writer.write (audio, 0, audio.getNumSamples());

        if (error.isEmpty())
            error = writer.finish();
    }

    // Once every writing end is closed, read returns 0 at the end of the data and the loop below
    // stops.
    close (ends[1]);
    std::string received;
    char buffer[4096];

    for (ssize_t got; (got = read (ends[0], buffer, sizeof (buffer))) > 0;)
        received.append (buffer, (size_t) got);

    close (ends[0]);
    return { received, error };
}

TEST (WavWriter, WritesWhatTheFrameworksWriterWritesAndReadsBackBitForBit)
{
    const auto file = freshTestFolder ("wav-writer").getChildFile ("written.wav");

    for (const auto numChannels : { 1, 2 })
    {
        for (const auto sampleRate : { 44100.0, 96000.0 })
        {
            SCOPED_TRACE (juce::String (numChannels) + " channels at " + juce::String (sampleRate));
            const auto audio = testSignal (numChannels, 777);
            // The declared count equals the frames written, as in a normal run.
            ASSERT_EQ (writeFile (file, audio, sampleRate, audio.getNumSamples()), "");
            EXPECT_EQ (readBytes (file), writtenByTheFramework (audio, sampleRate));

            const auto readBack = WavReading::of (file, WavReading::Through::file);
            ASSERT_EQ (readBack.error, "");
            EXPECT_EQ (readBack.sampleRate, (juce::uint32) sampleRate);
            ASSERT_EQ (readBack.samples.getNumSamples(), audio.getNumSamples());

            for (int channel = 0; channel < numChannels; ++channel)
                EXPECT_EQ (std::memcmp (readBack.samples.getReadPointer (channel), audio.getReadPointer (channel), sizeof (float) * 777), 0);
        }
    }
}

// The header goes out before the audio. A file's header is rewritten at the end with the
// frames it holds; a stream's must be right when it goes, or the run fails.
TEST (WavWriter, GivesTheHeaderTheSizesItCanKnow)
{
    constexpr juce::uint32 unknown = 0xffffffff;
    const struct
    {
        const char* what;
        bool toFile;
        std::optional<juce::int64> declared;
        // Stereo float is 8 bytes a frame: 100 frames give a data size of 800 and a RIFF size of
        // 800 + 96 = 896. A stream's header states the declared count, so 1000 gives 8000 and
        // 8096. A file is rewritten to what it holds.
        juce::uint32 riffSize, dataSize;
        const char* error;
    } cases[] = {
        { "a stream, as many frames as declared", false, 100, 896, 800, "" },
        { "a stream, the count unknown", false, std::nullopt, unknown, unknown, "" },
        { "a stream, fewer frames than declared", false, 1000, 8096, 8000, "the audio ended after 100 of the 1000 frames its header, already sent, declares" },
        { "a stream, more frames than declared", false, 50, 496, 400, "more frames than the 50 its header declares" },
        { "a file, fewer frames than declared", true, 1000, 896, 800, "" },
        { "a file, the count unknown", true, std::nullopt, 896, 800, "" },
        { "a file, more frames than declared", true, 50, 896, 800, "" },
    };

    const auto file = freshTestFolder ("wav-writer-sizes").getChildFile ("out.wav");
    const auto audio = testSignal (2, 100);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::string bytes;
        juce::String error;

        if (c.toFile)
        {
            error = writeFile (file, audio, 48000.0, c.declared);
            bytes = readBytes (file);
        }
        else
        {
            std::tie (bytes, error) = writeStream (audio, 48000.0, c.declared);
        }

        // A case with an error must end with that text in parentheses; every other case must have
        // no error at all.
        EXPECT_TRUE (juce::String (c.error).isEmpty() ? error.isEmpty() : error.endsWith ("(" + juce::String (c.error) + ")")) << error;
        ASSERT_GE (bytes.size(), kHeaderSize);
        EXPECT_EQ (bytes.substr (0, 4), "RIFF");
        EXPECT_EQ (numberAt (bytes, 4, 4), c.riffSize);
        EXPECT_EQ (numberAt (bytes, 100, 4), c.dataSize);

        if (c.toFile)
        {
            // A file is rewritten at the end, so whatever count was declared, it must match the
            // framework's bytes.
            EXPECT_EQ (bytes, writtenByTheFramework (audio, 48000.0));
        }
    }
}

// A RIFF size counts to 4 GiB - 1 bytes; past it the header takes the RF64 form, whose
// ds64 chunk holds the sizes, in the same 104 bytes.
TEST (WavWriter, WritesRf64WhereTheDataPassesWhatRiffCanCount)
{
    // 4 bytes a frame in mono: 1073741799 frames leave a RIFF size of 0xfffffffc.
    const struct
    {
        juce::int64 declaredFrames;
        bool rf64;
    } cases[] = { { 1073741799, false }, { 1073741800, true }, { juce::int64 (1) << 33, true } };

    // Mono float is 4 bytes a frame: 1073741799 × 4 + 96 = 4294967292 fits, while 1073741800 × 4 +
    // 96 = 4294967296 is one past 32 bits.
    const auto audio = testSignal (1, 10);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.declaredFrames);
        const auto [bytes, error] = writeStream (audio, 48000.0, c.declaredFrames);
        // Only 10 frames follow the header, 40 bytes, whatever count the header declares.
        ASSERT_EQ (bytes.size(), kHeaderSize + 40);
        EXPECT_TRUE (error.contains ("the audio ended after 10 of the " + juce::String (c.declaredFrames) + " frames")) << error;
        const auto dataSize = (juce::uint64) c.declaredFrames * 4;

        if (! c.rf64)
        {
            EXPECT_EQ (bytes.substr (0, 4), "RIFF");
            EXPECT_EQ (numberAt (bytes, 4, 4), dataSize + 96);
            EXPECT_EQ (numberAt (bytes, 100, 4), dataSize);
            continue;
        }

        EXPECT_EQ (bytes.substr (0, 4), "RF64");
        // In RF64 the 32-bit fields hold all ones. The ds64 chunk carries the RIFF size at 20, the
        // data size at 28 and the frame count at 36, each 8 bytes.
        EXPECT_EQ (numberAt (bytes, 4, 4), 0xffffffffu);
        EXPECT_EQ (bytes.substr (12, 4), "ds64");
        EXPECT_EQ (numberAt (bytes, 20, 8), dataSize + 96);
        EXPECT_EQ (numberAt (bytes, 28, 8), dataSize);
        EXPECT_EQ (numberAt (bytes, 36, 8), (juce::uint64) c.declaredFrames);
        EXPECT_EQ (bytes.substr (48, 4), "fmt ");
        // The format tag 0xfffe is the extensible form, and the sample rate sits at 60, not at 84
        // as in the plain RIFF form.
        EXPECT_EQ (numberAt (bytes, 56, 2), 0xfffeu);
        EXPECT_EQ (numberAt (bytes, 60, 4), 48000u);
        EXPECT_EQ (bytes.substr (96, 4), "data");
        EXPECT_EQ (numberAt (bytes, 100, 4), 0xffffffffu);
    }
}

TEST (WavWriter, WritesOnlyASampleRateTheHeaderCanState)
{
    const struct
    {
        double sampleRate;
        const char* error;
    } cases[] = {
        { 768000.0, "" },
        { 536870911.0, "" }, // 4294967288 bytes a second in stereo
        { 536870912.0, "at 536870912 Hz the bytes per second pass what a WAV header can state" },
        { 44100.5, "a WAV header cannot state a sample rate of 44100.5 Hz" },
        { 0.0, "a WAV header cannot state a sample rate of 0 Hz" },
        { 5.0e9, "a WAV header cannot state a sample rate of 5000000000 Hz" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sampleRate);
        const auto [bytes, error] = writeStream (testSignal (2, 10), c.sampleRate, 10);

        if (juce::String (c.error).isNotEmpty())
        {
            EXPECT_TRUE (error.endsWith ("(" + juce::String (c.error) + ")")) << error;
            // A rate the header cannot state must be refused before the header is written.
            EXPECT_EQ (bytes, "") << "nothing may go out";
            continue;
        }

        EXPECT_EQ (error, "");
        ASSERT_GE (bytes.size(), kHeaderSize);
        EXPECT_EQ (numberAt (bytes, 84, 4), (juce::uint64) c.sampleRate);
        // The byte rate field is the rate times 8 bytes a stereo float frame.
        EXPECT_EQ (numberAt (bytes, 88, 4), (juce::uint64) c.sampleRate * 8);
    }
}
} // namespace
