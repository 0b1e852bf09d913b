#include "tools/WavFormat.h"

#include "HandMadeWav.h"
#include "WavChunks.h"
#include "WavReading.h"

#include <gtest/gtest.h>

namespace
{
using Outcome = WavReading::Outcome;

// Headers made to break a reader: sizes that overflow what they are added to, fields whose
// products overflow, chunks in places and numbers that no writer puts them. Each is read
// from a file and through a pipe, and ends at once: refused with a reason that names the
// input, or with exactly the frames that are there.
TEST (WavHeader, ReadsHostileHeadersSafely)
{
    struct Case
    {
        juce::String what;
        juce::MemoryBlock bytes;
        Outcome fromTheFile;
        std::optional<Outcome> throughAPipe = std::nullopt; // none: the same
    };

    constexpr juce::uint32 allOnes = 0xffffffff;
    constexpr juce::uint32 allOnesButOne = 0xfffffffe;
    // 100 frames of 16-bit stereo: 400 bytes.
    const auto samples = HandMadeWav().encode (100);
    const auto format = WavChunks::format (1, 2, 48000, 16);
    const auto data = WavChunks::chunk ("data", samples);
    const auto formatOf = [] (int numChannels, juce::uint32 sampleRate, int bitsPerSample, int blockAlign)
    {
        return WavChunks::format (1, numChannels, sampleRate, bitsPerSample, blockAlign);
    };
    const auto riff = [] (std::initializer_list<juce::MemoryBlock> chunks)
    {
        return WavChunks::file ("RIFF", chunks);
    };
    const auto rf64 = [&] (std::initializer_list<juce::MemoryBlock> chunks)
    {
        return WavChunks::file ("RF64", chunks, allOnes);
    };
    // 20 bytes of something else, whatever its size field says.
    const auto junk = [] (juce::uint32 sizeField)
    {
        return WavChunks::chunk ("junk", juce::MemoryBlock (20, true), sizeField);
    };
    const auto sizeInDs64 = WavChunks::chunk ("data", samples, allOnes);
    // The same format, with a size that runs past the end of any file.
    const auto formatRunningOn = WavChunks::chunk ("fmt ", juce::MemoryBlock (format.begin() + 8, format.getSize() - 8), allOnes);

    std::vector<Case> cases;

    // Sizes near and past the largest a signed 64-bit position holds, where the walk used to
    // overflow and start over.
    for (const juce::uint64 huge : { 1ull << 62, (1ull << 63) - 16, (1ull << 63) - 1, 1ull << 63, ~0ull })
    {
        const auto declaredFrames = juce::String (huge / 4);
        cases.push_back ({ "ds64 data size " + juce::String (huge), rf64 ({ WavChunks::ds64 (436, huge, 100), format, sizeInDs64 }), WavReading::renders (100, "100 of " + declaredFrames + " frames are present") });
        cases.push_back ({ "ds64 RIFF size " + juce::String (huge), rf64 ({ WavChunks::ds64 (huge, 400, 100), format, sizeInDs64 }), WavReading::renders (100) });
    }

    const auto pastTheEnd = [] (int chunkStart, juce::uint32 size)
    {
        return "(the chunk at byte " + juce::String (chunkStart) + " claims " + juce::String (size) + " bytes, past the end of the file)";
    };

    for (const auto size : { allOnes, allOnesButOne })
    {
        const auto hex = juce::String::toHexString ((juce::int64) size);
        cases.push_back ({ "a chunk of size 0x" + hex + " before the format", riff ({ junk (size), format, data }), WavReading::refused (pastTheEnd (12, size)) });
        cases.push_back ({ "a chunk of size 0x" + hex + " after the format", riff ({ format, junk (size), data }), WavReading::refused (pastTheEnd (36, size)) });
        cases.push_back ({ "a chunk of size 0x" + hex + " after the data", riff ({ format, data, junk (size) }), WavReading::renders (100) });
    }

    cases.push_back ({ "a data size of 0xfffffffe", riff ({ format, WavChunks::chunk ("data", samples, allOnesButOne) }), WavReading::renders (100, "100 of 1073741823 frames are present") });
    // A pipe cannot tell a format chunk that runs on from one that is followed by others.
    cases.push_back ({ "a format chunk that runs past the file", riff ({ formatRunningOn, data }), WavReading::refused ("the format chunk in "), WavReading::refused (pastTheEnd (12, allOnes)) });
    cases.push_back ({ "a ds64 chunk in a RIFF file", riff ({ WavChunks::ds64 (1ull << 63, 1ull << 63, 1ull << 62), format, data }), WavReading::renders (100) });

    // Fields whose products overflow an int.
    cases.push_back ({ "65535 channels of 65535 bits", riff ({ formatOf (65535, 48000, 65535, 0xffff), data }), WavReading::refused ("unsupported WAV encoding 65535-bit PCM in ") });
    cases.push_back ({ "65535 channels of 16 bits", riff ({ formatOf (65535, 48000, 16, 0xfffe), data }), WavReading::refused ("unsupported channel count 65535 in ") });
    cases.push_back ({ "2 channels of 65528 bits", riff ({ formatOf (2, 48000, 65528, 0x3ffe), data }), WavReading::refused ("unsupported WAV encoding 65528-bit PCM in ") });
    cases.push_back ({ "32768 channels of 32768 bits", riff ({ formatOf (32768, 48000, 32768, 0), data }), WavReading::refused ("unsupported WAV encoding 32768-bit PCM in ") });
    cases.push_back ({ "0 channels", riff ({ formatOf (0, 48000, 16, 0), data }), WavReading::refused ("unsupported channel count 0 in ") });
    cases.push_back ({ "0 bits", riff ({ formatOf (2, 48000, 0, 0), data }), WavReading::refused ("unsupported WAV encoding 0-bit PCM in ") });

    // Rates that no output header could carry exactly.
    for (const juce::uint32 rate : { 1u << 31, 1u << 29, allOnes, WavFormat::kHighestSampleRate + 1 })
        cases.push_back ({ "a rate of " + juce::String (rate) + " Hz", riff ({ formatOf (2, rate, 16, 4), data }), WavReading::refused ("unsupported sample rate " + juce::String (rate) + " Hz in ") });

    // Samples that are not packed as their size says: 24 bits in 32-bit containers.
    cases.push_back ({ "24-bit stereo with a block align of 8", riff ({ formatOf (2, 48000, 24, 8), data }), WavReading::refused ("unsupported block align of 8 bytes in ") });
    cases.push_back ({ "16-bit stereo with a block align of 0", riff ({ formatOf (2, 48000, 16, 0), data }), WavReading::refused ("unsupported block align of 0 bytes in ") });

    const auto mono8k = formatOf (1, 8000, 16, 2);
    cases.push_back ({ "a second format chunk", riff ({ format, mono8k, data }), WavReading::refused ("more than one format chunk in ") });
    cases.push_back ({ "a second format chunk after the data", riff ({ format, data, mono8k }), WavReading::refused ("more than one format chunk in "), WavReading::renders (100) });

    // The extensible format's sub-format, by its whole GUID, and its valid bits.
    const auto extensible = [&] (int bitsPerSample, int validBits, juce::uint32 subFormat, bool standardTail = true)
    {
        return riff ({ WavChunks::extensibleFormat (2, 48000, bitsPerSample, validBits, subFormat, standardTail), data });
    };
    auto pcm24 = HandMadeWav();
    pcm24.bitsPerSample = 24;

    cases.push_back ({ "a sub-format that only starts like PCM's", extensible (16, 16, 0x00030001), WavReading::refused ("unsupported WAV encoding sub-format 00030001-0000-0010-8000-00aa00389b71 in ") });
    cases.push_back ({ "a sub-format that only ends unlike PCM's", extensible (16, 16, 1, false), WavReading::refused ("unsupported WAV encoding sub-format 00000001-0000-0010-8000-00aa00389b70 in ") });
    cases.push_back ({ "16-bit PCM with 24 valid bits", extensible (16, 24, 1), WavReading::refused ("unsupported WAV encoding 16-bit PCM with 24 valid bits in ") });
    cases.push_back ({ "16-bit PCM with 0 valid bits", extensible (16, 0, 1), WavReading::refused ("unsupported WAV encoding 16-bit PCM with 0 valid bits in ") });
    cases.push_back ({ "32-bit float with 24 valid bits", extensible (32, 24, 3), WavReading::refused ("unsupported WAV encoding 32-bit float with 24 valid bits in ") });
    cases.push_back ({ "16-bit extensible PCM", extensible (16, 16, 1), WavReading::renders (100) });
    cases.push_back ({ "24-bit PCM with 20 valid bits",
        riff ({ WavChunks::extensibleFormat (2, 48000, 24, 20, 1), WavChunks::chunk ("data", pcm24.encode (100)) }),
        WavReading::renders (100) });

    // RF64 keeps the data's size in its ds64 chunk, which must come first.
    cases.push_back ({ "RF64 with its ds64 chunk after the data", rf64 ({ format, sizeInDs64, WavChunks::ds64 (436, 400, 100) }), WavReading::refused ("no ds64 chunk before the data chunk in ") });
    cases.push_back ({ "RF64 without a ds64 chunk", rf64 ({ format, data }), WavReading::refused ("no ds64 chunk before the data chunk in ") });
    cases.push_back ({ "a ds64 chunk too short for the data size", rf64 ({ WavChunks::chunk ("ds64", juce::MemoryBlock (8, true)), format, sizeInDs64 }), WavReading::refused ("ds64 chunk of 8 bytes in ") });
    cases.push_back ({ "a ds64 table longer than its chunk", rf64 ({ WavChunks::ds64 (436, 400, 100, allOnes), format, sizeInDs64 }), WavReading::refused ("lists more chunk sizes than it holds") });

    for (const auto& c : cases)
    {
        for (const auto through : { WavReading::Through::file, WavReading::Through::pipe })
        {
            SCOPED_TRACE (c.what + (through == WavReading::Through::file ? " from the file" : " through a pipe"));
            const auto& outcome = through == WavReading::Through::pipe ? c.throughAPipe.value_or (c.fromTheFile) : c.fromTheFile;
            WavReading::of (c.bytes, through).expect (outcome);
        }
    }
}

// Every rate up to the highest is carried exactly, in whole hertz.
TEST (WavHeader, TakesEveryRateUpToTheHighestExactly)
{
    for (const juce::uint32 rate : { 1u, 8000u, 44100u, 48000u, 352800u, WavFormat::kHighestSampleRate })
    {
        SCOPED_TRACE (rate);
        HandMadeWav wav;
        wav.sampleRate = (int) rate;
        const auto reading = WavReading::of (wav.bytes(), WavReading::Through::file);
        reading.expect (WavReading::renders (1000));
        EXPECT_EQ (reading.sampleRate, rate);
    }
}
} // namespace
