#pragma once

#include "support/RecordingContext.h"

#include <vector>

// Checks a line of text that a recording caught: which glyphs were drawn where,
// against the placing that juce::Graphics::drawText makes of that text in an area.
namespace DrawnText
{
// Holds the recorded glyphs from `first` on against `text` drawn centred in `area`,
// with ellipsis if too long, in the font recorded with the first of them. Returns
// how many glyphs the text took, so that the next text can be checked after it.
size_t expectCentred (const std::vector<RecordingContext::Glyph>&, size_t first, const juce::String& text, juce::Rectangle<int> area, const juce::String& where);
} // namespace DrawnText
