#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Strict reading of numbers from the command line: "12abc", "" or "nan" are refused rather
// than read as whatever prefix happens to parse.
namespace NumberText
{
std::optional<juce::int64> parseInteger (const juce::String& text);
std::optional<double> parseNumber (const juce::String& text);

// Shortest plain form of a value for messages: 200 rather than 200.0, 0.5 as 0.5.
juce::String format (double value);
} // namespace NumberText
