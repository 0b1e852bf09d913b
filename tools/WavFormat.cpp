#include "tools/WavFormat.h"

#include <algorithm>

namespace
{
// Where the extensible chunk keeps the size of what it adds, the valid bits and the
// sub-format's GUID.
constexpr int kExtraSizeOffset = 16;
constexpr int kValidBitsOffset = 18;
constexpr int kSubFormatOffset = 24;
constexpr int kExtensibleExtraSize = 22;

// A standard sub-format's GUID is its format tag as a 32-bit number, then these bytes.
constexpr juce::uint8 kStandardGuidTail[] { 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

juce::String hex (juce::uint64 value, int digits)
{
    return juce::String::toHexString ((juce::int64) value).paddedLeft ('0', digits);
}

// As GUIDs are written: three little-endian numbers, then eight bytes as they stand.
juce::String guidText (const juce::uint8* guid)
{
    juce::String tail;

    for (int i = 8; i < 16; ++i)
        tail << hex (guid[i], 2) << (i == 9 ? "-" : "");

    return hex (juce::ByteOrder::littleEndianInt (guid), 8) + "-" + hex (juce::ByteOrder::littleEndianShort (guid + 4), 4) + "-"
           + hex (juce::ByteOrder::littleEndianShort (guid + 6), 4) + "-" + tail;
}
} // namespace

WavFormat WavFormat::parse (const juce::uint8* bytes, juce::uint32 size)
{
    WavFormat format;
    format.formatTag = juce::ByteOrder::littleEndianShort (bytes);
    format.numChannels = juce::ByteOrder::littleEndianShort (bytes + 2);
    format.sampleRate = juce::ByteOrder::littleEndianInt (bytes + 4);
    format.blockAlign = juce::ByteOrder::littleEndianShort (bytes + 12);
    format.bitsPerSample = juce::ByteOrder::littleEndianShort (bytes + 14);
    format.validBitsPerSample = format.bitsPerSample;

    if (format.formatTag == kExtensible && size >= (juce::uint32) kExtensibleChunk
        && juce::ByteOrder::littleEndianShort (bytes + kExtraSizeOffset) >= kExtensibleExtraSize)
    {
        const auto* guid = bytes + kSubFormatOffset;
        const auto tag = juce::ByteOrder::littleEndianInt (guid);
        format.validBitsPerSample = juce::ByteOrder::littleEndianShort (bytes + kValidBitsOffset);

        // The whole GUID names the sub-format: one that only starts like a standard one is
        // another format altogether.
        if (tag <= 0xffff && std::equal (std::begin (kStandardGuidTail), std::end (kStandardGuidTail), guid + 4))
            format.formatTag = (int) tag;
        else
            format.subFormatGuid = guidText (guid);
    }

    return format;
}

juce::String WavFormat::check (const juce::String& name) const
{
    const auto takesAllBits = validBitsPerSample == bitsPerSample;
    // PCM samples sit in the top bits of their container, so fewer valid bits read the same.
    const auto pcm = formatTag == kPcm && (bitsPerSample == 16 || bitsPerSample == 24) && validBitsPerSample >= 1 && validBitsPerSample <= bitsPerSample;
    const auto floats = formatTag == kFloat && bitsPerSample == 32 && takesAllBits;

    if (! pcm && ! floats)
        return "unsupported WAV encoding " + describeEncoding() + " in " + name + " (use 16/24-bit PCM or 32-bit float)";

    if (numChannels != 1 && numChannels != 2)
        return "unsupported channel count " + juce::String (numChannels) + " in " + name + " (mono or stereo only)";

    if (blockAlign != bytesPerFrame())
        return "unsupported block align of " + juce::String (blockAlign) + " bytes in " + name + " (" + juce::String (numChannels)
               + (numChannels == 1 ? " channel" : " channels") + " of " + describeEncoding() + " take " + juce::String (bytesPerFrame()) + " bytes a frame)";

    if (sampleRate == 0)
        return "sample rate of 0 Hz in " + name + ": the file does not say how fast to play it";

    if (sampleRate > kHighestSampleRate)
        return "unsupported sample rate " + juce::String (sampleRate) + " Hz in " + name + " (at most " + juce::String (kHighestSampleRate) + " Hz)";

    return {};
}

juce::String WavFormat::describeEncoding() const
{
    struct Named
    {
        int formatTag;
        const char* name;
    };

    // The compressed encodings found in WAV files in the wild.
    static constexpr Named compressed[] {
        { 0x0002, "ADPCM" },
        { 0x0006, "A-law" },
        { 0x0007, "mu-law" },
        { 0x0011, "IMA ADPCM" },
        { 0x0031, "GSM 6.10" },
        { 0x0055, "MP3" },
    };

    if (subFormatGuid.isNotEmpty())
        return "sub-format " + subFormatGuid;

    if (formatTag == kPcm || formatTag == kFloat)
        return juce::String (bitsPerSample) + "-bit " + (formatTag == kPcm ? "PCM" : "float")
               + (validBitsPerSample != bitsPerSample ? " with " + juce::String (validBitsPerSample) + " valid bits" : juce::String());

    for (const auto& named : compressed)
        if (named.formatTag == formatTag)
            return named.name;

    return "format tag 0x" + hex ((juce::uint64) formatTag, 4);
}
