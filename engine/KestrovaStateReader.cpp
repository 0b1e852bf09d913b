#include "engine/KestrovaStateReader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <set>

namespace KestrovaStateReader
{
namespace
{
    // The framework's binary XML form: this magic number and the text's byte
    // count, both little-endian 32-bit, then the text and a terminating zero.
    constexpr juce::uint32 kMagicNumber = 0x21324356;
    constexpr int kHeaderSize = 8;

    // Far more than the couple of dozen elements our own documents hold, and
    // a nesting depth that the parser's recursion survives on any thread.
    constexpr int kMaxTags = 1000;

    bool isContinuationByte (juce::uint8 byte) { return (byte & 0xc0) == 0x80; }

    // What the framework's parser reads as part of a tag's or an attribute's name.
    bool isParsedAsNameCharacter (juce::juce_wchar c)
    {
        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
    }

    juce::String readName (juce::String::CharPointerType& p)
    {
        const auto start = p;

        while (isParsedAsNameCharacter (*p))
            ++p;

        return { start, p };
    }

    // The framework's parser reads names more loosely than its element takes them
    // ("5a", "-a"), and the element asserts on a name it does not take. So the markup
    // is read here as the parser reads our documents' simple form, each name checked as
    // the element checks it; comments, character data and unquoted values, which that
    // form never has, are refused with the rest.
    bool hasOnlyProperNames (juce::String::CharPointerType p)
    {
        while (! p.isEmpty())
        {
            if (p.getAndAdvance() != '<')
                continue;

            if (*p == '/')
                continue;

            p.incrementToEndOfWhitespace();

            if (*p == '!' || ! juce::XmlElement::isValidXmlName (readName (p)))
                return false;

            for (;;)
            {
                p.incrementToEndOfWhitespace();

                if (p.isEmpty() || *p == '>' || *p == '/')
                    break;

                if (! juce::XmlElement::isValidXmlName (readName (p)))
                    return false;

                p.incrementToEndOfWhitespace();

                if (p.getAndAdvance() != '=')
                    return false;

                p.incrementToEndOfWhitespace();
                const auto quote = *p;

                if (quote != '"' && quote != '\'')
                    return false;

                const auto valueLength = (++p).indexOf (quote);

                if (valueLength < 0)
                    return false;

                p += valueLength + 1;
            }
        }

        return true;
    }

    // The parameter tree reads every "value" as a number and clamps it into its
    // range, which works for anything but "nan": that would reach the audio. Text
    // between the elements has no place in the framework's tree, whose reader
    // takes it for a fault and drops it.
    bool holdsWhatTheTreeCannotTake (const juce::XmlElement& element)
    {
        if (element.isTextElement() || std::isnan (element.getDoubleAttribute ("value")))
            return true;

        for (const auto* child : element.getChildIterator())
            if (holdsWhatTheTreeCannotTake (*child))
                return true;

        return false;
    }

    // Two attributes of one element that the framework's tree reads as one
    // property: a repeated name, which XML forbids, or a name beside its
    // "base64:" form. The tree uses the first of them but saves the last, so
    // such a state would load as one setting and save as another.
    bool hasRepeatedProperty (const juce::ValueTree& tree)
    {
        std::set<juce::String> names;

        for (int i = 0; i < tree.getNumProperties(); ++i)
            if (! names.insert (tree.getPropertyName (i).toString()).second)
                return true;

        for (const auto& child : tree)
            if (hasRepeatedProperty (child))
                return true;

        return false;
    }
} // namespace

bool isValidUtf8 (const char* text, size_t numBytes)
{
    const auto* bytes = reinterpret_cast<const juce::uint8*> (text);
    size_t i = 0;

    while (i < numBytes)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The shortest form only, no surrogates and nothing above U+10FFFF,
        // so that every sequence decodes to exactly the bytes it spans.
        size_t length = 0;
        juce::uint8 secondMin = 0x80, secondMax = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            length = 3;
            secondMin = lead == 0xe0 ? 0xa0 : 0x80;
            secondMax = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            length = 4;
            secondMin = lead == 0xf0 ? 0x90 : 0x80;
            secondMax = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        if (numBytes - i < length || bytes[i + 1] < secondMin || bytes[i + 1] > secondMax)
            return false;

        for (size_t k = 2; k < length; ++k)
            if (! isContinuationByte (bytes[i + k]))
                return false;

        i += length;
    }

    return true;
}

bool isSafeToParse (const juce::String& text)
{
    auto body = text.trimStart();

    if (body.startsWith ("<?xml"))
    {
        const auto declarationEnd = body.indexOf ("?>");

        if (declarationEnd < 0)
            return false;

        body = body.substring (declarationEnd + 2);
    }

    // An entity of a document type declaration that refers to another after some
    // other text sends the framework's entity expansion round for ever.
    if (body.contains ("<?") || body.contains ("<!DOCTYPE"))
        return false;

    // Every element opens with a '<', so this also bounds the depth of nesting.
    int tags = 0;

    for (auto p = body.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '<' && ++tags > kMaxTags)
            return false;

    return hasOnlyProperNames (body.getCharPointer());
}

std::unique_ptr<juce::XmlElement> readXmlFromBinary (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= kHeaderSize)
        return {};

    if (juce::ByteOrder::littleEndianInt (data) != kMagicNumber)
        return {};

    const auto declaredLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (declaredLength == 0 || declaredLength > (juce::uint32) (sizeInBytes - kHeaderSize))
        return {};

    const auto* text = static_cast<const char*> (data) + kHeaderSize;

    // A zero byte would end the framework's string early; ours never contain one.
    if (std::memchr (text, 0, declaredLength) != nullptr || ! isValidUtf8 (text, declaredLength))
        return {};

    if (! isSafeToParse (juce::String::fromUTF8 (text, (int) declaredLength)))
        return {};

    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || holdsWhatTheTreeCannotTake (*xml) || hasRepeatedProperty (juce::ValueTree::fromXml (*xml)))
        return {};

    return xml;
}
} // namespace KestrovaStateReader
