#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Strict reading of numbers from the command line: "12abc", "" or "nan" are refused rather
// than read as whatever prefix happens to parse.
namespace NumberText
{
// A whole number with an optional sign. One beyond the 64-bit range reads as that range's
// end, so that range checks refuse it as the large number it is.
std::optional<juce::int64> parseInteger (const juce::String& text);

// A decimal number. One beyond a double's range ("1e309") reads as infinity of its sign,
// for the same reason; "inf" and "nan" are no numbers.
std::optional<double> parseNumber (const juce::String& text);

// Shortest plain form of a value for messages: 200 rather than 200.0, 0.5 as 0.5.
juce::String format (double value);
} // namespace NumberText
