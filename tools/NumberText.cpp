#include "tools/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace NumberText
{
std::optional<juce::int64> parseInteger (const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto negative = trimmed.startsWithChar ('-');
    const auto digits = negative || trimmed.startsWithChar ('+') ? trimmed.substring (1) : trimmed;

    if (digits.isEmpty() || ! digits.containsOnly ("0123456789"))
        return std::nullopt;

    // Past the 64-bit range the value stays at its end, so that a long spelling of a large
    // number is refused as too large rather than as no number, and leading zeros count for
    // nothing.
    constexpr auto largest = std::numeric_limits<juce::int64>::max();
    juce::int64 magnitude = 0;

    for (const auto digit : digits)
    {
        const auto value = (juce::int64) (digit - '0');
        magnitude = magnitude > (largest - value) / 10 ? largest : magnitude * 10 + value;
    }

    return negative ? -magnitude : magnitude;
}

std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return std::nullopt;

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const auto value = std::strtod (utf8.c_str(), &end);

    // Only digits reach here, so an infinite value is a number too large for a double
    // ("1e309"): it is kept as infinity of its sign, which every range check then treats
    // as the large number it is.
    if (end != utf8.c_str() + utf8.size() || std::isnan (value))
        return std::nullopt;

    return value;
}

juce::String format (double value)
{
    auto text = juce::String (value, 3);

    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    return text;
}
} // namespace NumberText
