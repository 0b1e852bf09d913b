#pragma once

#include <juce_graphics/juce_graphics.h>

// Builds fonts the same way on every framework version the code meets: newer
// versions describe a font through juce::FontOptions, older ones take the
// typeface or the family name directly; the resulting font is the same.
namespace FontFactory
{
// A typeface parsed from a font file held in memory.
juce::Typeface::Ptr typefaceFromData (const unsigned char* data, int size);

// A font of the typeface's own name and style at the given height.
juce::Font fromTypeface (const juce::Typeface::Ptr& typeface, float height);

// A font of the named family (or one of the framework's placeholder names).
juce::Font fromFamily (const juce::String& familyName, float height, int styleFlags);
} // namespace FontFactory
