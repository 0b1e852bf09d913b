/*
 * Builds the shared font set once and hands out fonts from it. The private constructor parses each
 * embedded face into a typeface. regular and medium wrap those typefaces in a font of the asked
 * height through FontFactory, so no call parses data again. The destructor, run at framework
 * shutdown, clears the singleton pointer, so a later get builds a new set.
 */
#include "kit/Fonts.h"

#include "kit/FontFactory.h"
#include "kit/VantrellFontData.h"

// Members are initialised in their declared order, which this list follows: regular, medium, then
// light.
Fonts::Fonts()
    : regularFace (FontFactory::typefaceFromData (VantrellFontData::satoshiRegularData, VantrellFontData::satoshiRegularDataSize)), mediumFace (FontFactory::typefaceFromData (VantrellFontData::satoshiMediumData, VantrellFontData::satoshiMediumDataSize)), lightFace (FontFactory::typefaceFromData (VantrellFontData::satoshiLightData, VantrellFontData::satoshiLightDataSize))
{
}

Fonts::~Fonts()
{
    // Without this the singleton pointer would still point at the deleted object after shutdown.
    clearSingletonInstance();
}

JUCE_IMPLEMENT_SINGLETON (Fonts)

const Fonts& Fonts::get()
{
    // getInstance creates the object on its first call; later calls return that same object.
    return *getInstance();
}

juce::Font Fonts::regular (float height) const
{
    return FontFactory::fromTypeface (regularFace, height);
}

juce::Font Fonts::medium (float height) const
{
    return FontFactory::fromTypeface (mediumFace, height);
}

juce::Font Fonts::monospace (float height)
{
    // Built from the platform's monospaced family name at each call, in the plain style.
    return FontFactory::fromFamily (juce::Font::getDefaultMonospacedFontName(), height, juce::Font::plain);
}
