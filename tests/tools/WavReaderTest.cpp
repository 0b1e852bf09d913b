#include "tools/WavReader.h"

#include "HandMadeWav.h"
#include "WavReading.h"

#include <gtest/gtest.h>

namespace
{
using Through = WavReading::Through;
using Outcome = WavReading::Outcome;

constexpr Through kBothWays[] { Through::file, Through::pipe };

const char* describe (Through through)
{
    return through == Through::file ? "from the file" : "through a pipe";
}

HandMadeWav wav (int formatTag, int bitsPerSample, int numChannels, bool extensible = false)
{
    HandMadeWav made;
    made.formatTag = formatTag;
    made.bitsPerSample = bitsPerSample;
    made.numChannels = numChannels;
    made.extensible = extensible;
    return made;
}

// PCM that holds present frames of the declared ones.
HandMadeWav frames (int declared, int present, int bitsPerSample = 16, int numChannels = 2)
{
    auto made = wav (1, bitsPerSample, numChannels);
    made.declaredFrames = declared;
    made.presentFrames = present;
    return made;
}

TEST (WavReader, RefusesWhatThePlugInCannotTakeAndNamesIt)
{
    struct Case
    {
        HandMadeWav wav;
        const char* errorContains;
    };

    auto rateZero = wav (1, 16, 2);
    rateZero.sampleRate = 0;
    auto rateTooHigh = wav (1, 16, 2);
    rateTooHigh.sampleRate = (int) WavFormat::kHighestSampleRate + 1;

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
        { rateTooHigh, "unsupported sample rate 768001 Hz in " },
    };

    for (const auto& c : cases)
    {
        for (const auto through : kBothWays)
        {
            SCOPED_TRACE (juce::String (c.errorContains) + describe (through));
            const auto reading = WavReading::of (c.wav.bytes(), through);
            reading.expect (WavReading::refused (c.errorContains));
            // Each refusal says what the tool would take instead, or what is wrong with the value.
            const auto explained = reading.error.endsWith ("(use 16/24-bit PCM or 32-bit float)") || reading.error.endsWith ("(mono or stereo only)")
                                   || reading.error.endsWith (": the file does not say how fast to play it") || reading.error.endsWith ("(at most 768000 Hz)");
            EXPECT_TRUE (explained) << reading.error;
        }
    }
}

// Headers that say something else than the file holds: a file cut short while copying still
// declares its whole length, a recorder stopped before it finished its header leaves sizes
// of 0, and some writers put the chunks in an unusual order or add a second data chunk.
// Every frame of the first data chunk that the input holds is read, and nothing else; a
// pipe, which cannot be read back, tells the same at its end, and cannot take the data
// before the format.
TEST (WavReader, ReadsTheFramesTheFirstDataChunkHolds)
{
    struct Case
    {
        const char* what;
        HandMadeWav wav;
        Outcome fromTheFile;
        std::optional<Outcome> throughAPipe = std::nullopt; // none: the same
    };

    auto midFrame = frames (1000, 600);
    midFrame.partialFrameBytes = 3;
    auto rf64 = frames (1000, 250, 24);
    rf64.rf64 = true;
    auto withList = frames (1000, 1000);
    withList.listChunkAfterData = true;
    auto riffTooSmall = frames (4800, 4800);
    riffTooSmall.riffSizeField = 28; // as if the file ended after its format chunk
    auto dataFirst = frames (4800, 4800);
    dataFirst.dataBeforeFormat = true;
    auto twoData = frames (4800, 4800);
    twoData.secondDataFrames = 1000;
    auto sizeZero = frames (4800, 4800);
    sizeZero.dataSizeField = 0;
    sizeZero.riffSizeField = 36;
    auto sizeAllOnes = frames (4800, 4800, 24);
    sizeAllOnes.dataSizeField = 0xffffffff;
    sizeAllOnes.partialFrameBytes = 5;
    auto sizeZeroNoAudio = frames (0, 0);
    sizeZeroNoAudio.listChunkAfterData = true;

    const Case cases[] {
        { "cut after 600 frames", frames (1000, 600), WavReading::renders (600, "is shorter than its header declares: 600 of 1000 frames are present; only those are rendered") },
        { "cut inside a frame", midFrame, WavReading::renders (600, "600 of 1000 frames are present") },
        { "cut right after the data chunk's header", frames (10, 0, 24, 1), WavReading::renders (0, "0 of 10 frames are present") },
        { "RF64 with the size in its ds64 chunk", rf64, WavReading::renders (250, "250 of 1000 frames are present") },
        { "whole, with a chunk after the data", withList, WavReading::renders (1000) },
        { "a RIFF size that ends in the data", riffTooSmall, WavReading::renders (4800, "has a RIFF size that ends before its data chunk does; all 4800 frames are rendered") },
        { "the data chunk before the format chunk", dataFirst, WavReading::renders (4800), WavReading::refused (": the data chunk comes before the format chunk, which a pipe cannot be read back for") },
        // A pipe is read up to the end of the first data chunk only.
        { "a second data chunk", twoData, WavReading::renders (4800, "holds more than one data chunk; only the first is rendered"), WavReading::renders (4800) },
        { "sizes of 0, as a recorder stopped early leaves them", sizeZero, WavReading::renders (4800, "does not give its data chunk's size (a header never finished); the 4800 frames up to the end of the file are rendered") },
        { "a data size of all ones", sizeAllOnes, WavReading::renders (4800, "the 4800 frames up to the end of the file are rendered") },
        { "a data size of 0 and no audio", sizeZeroNoAudio, WavReading::renders (0) },
    };

    for (const auto& c : cases)
    {
        for (const auto through : kBothWays)
        {
            SCOPED_TRACE (juce::String (c.what) + " " + describe (through));
            const auto& outcome = through == Through::pipe ? c.throughAPipe.value_or (c.fromTheFile) : c.fromTheFile;
            WavReading::of (c.wav.bytes(), through).expect (outcome);
        }
    }
}

TEST (WavReader, RefusesAnInputWithoutAudio)
{
    struct Case
    {
        const char* what;
        size_t keptBytes; // of a whole hand-made file
        const char* errorContains;
    };

    // 12 bytes of RIFF header, then the 24-byte format chunk and the data chunk's header.
    const Case cases[] {
        { "nothing", 0, "not a WAV file: " },
        { "cut inside the RIFF header", 10, "not a WAV file: " },
        { "cut inside the format chunk", 30, "the format chunk in " },
        { "cut before the data chunk", 36, "no data chunk in " },
    };

    for (const auto& c : cases)
    {
        for (const auto through : kBothWays)
        {
            SCOPED_TRACE (juce::String (c.what) + " " + describe (through));
            auto bytes = HandMadeWav().bytes();
            bytes.setSize (c.keptBytes);
            WavReading::of (bytes, through).expect (WavReading::refused (c.errorContains));
        }
    }
}

// However the frames are asked for, and however the pipe hands the bytes over, the same
// frames come out, and the reader says beforehand how many.
TEST (WavReader, DeliversTheSameFramesInAnyBlockSize)
{
    for (const auto bitsPerSample : { 16, 24 })
    {
        for (const auto blockSize : { 1, 7, 512, 1 << 16 })
        {
            for (const auto through : kBothWays)
            {
                SCOPED_TRACE (juce::String (bitsPerSample) + " bits in blocks of " + juce::String (blockSize) + " " + describe (through));
                const auto reading = WavReading::of (frames (4800, 4800, bitsPerSample).bytes(), through, blockSize);
                reading.expect (WavReading::renders (4800));
                EXPECT_EQ (reading.expectedFrames, 4800);
            }
        }
    }
}

// A pipe's frames are known only at its end: those its header declares, or none where the
// header never gave the data's size.
TEST (WavReader, ExpectsWhatTheHeaderSaysOfAPipe)
{
    auto unfinished = frames (4800, 4800);
    unfinished.dataSizeField = 0xffffffff;

    EXPECT_EQ (WavReading::of (frames (4800, 1000).bytes(), Through::file).expectedFrames, 1000);
    EXPECT_EQ (WavReading::of (frames (4800, 1000).bytes(), Through::pipe).expectedFrames, 4800);
    EXPECT_EQ (WavReading::of (unfinished.bytes(), Through::file).expectedFrames, 4800);
    EXPECT_EQ (WavReading::of (unfinished.bytes(), Through::pipe).expectedFrames, std::nullopt);
}

TEST (WavReader, OpensANameAsTheSystemDoes)
{
    const auto folder = juce::File (KESTROVA_TEST_OUTPUT_DIR).getChildFile ("tools").getChildFile ("names");
    folder.deleteRecursively();
    folder.getChildFile ("other").getChildFile ("inner").createDirectory();
    frames (100, 100).write (folder.getChildFile ("other").getChildFile ("a.wav"));
    ASSERT_TRUE (folder.getChildFile ("other").getChildFile ("inner").createSymbolicLink (folder.getChildFile ("link"), true));
    const auto path = folder.getFullPathName().toStdString();

    // The system resolves ".." from where the link leads: to other/a.wav, where text
    // folding would have looked for a.wav beside the link.
    WavReader throughTheLink;
    EXPECT_EQ (throughTheLink.open (path + "/link/../a.wav"), "");
    EXPECT_EQ (throughTheLink.getName(), juce::String (path + "/link/../a.wav"));

    WavReader missing;
    EXPECT_EQ (missing.open (path + "/no-such.wav"), juce::String ("input file not found: " + path + "/no-such.wav"));

    WavReader directory;
    EXPECT_EQ (directory.open (path), "input is a directory, not a WAV file: " + folder.getFullPathName());
}
} // namespace
