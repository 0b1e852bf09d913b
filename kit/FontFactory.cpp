/*
 * Builds fonts through whichever constructor the framework's major version offers, chosen at
 * compile time from JUCE_MAJOR_VERSION. Callers make the same calls on every version and get a
 * font of the same face and height.
 */
#include "kit/FontFactory.h"

namespace FontFactory
{
juce::Typeface::Ptr typefaceFromData (const unsigned char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

juce::Font fromTypeface (const juce::Typeface::Ptr& typeface, float height)
{
#if JUCE_MAJOR_VERSION >= 8
    // Newer versions build the font from a FontOptions holding the typeface; the height is set
    // below so both branches share that step.
    juce::Font font { juce::FontOptions { typeface } };
#else
    juce::Font font { typeface };
#endif
    font.setHeight (height);
    return font;
}

juce::Font fromFamily (const juce::String& familyName, float height, int styleFlags)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font { juce::FontOptions { familyName, height, styleFlags } };
#else
    return juce::Font { familyName, height, styleFlags };
#endif
}
} // namespace FontFactory
