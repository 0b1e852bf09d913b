/*
 * Builds the kit's three typefaces once from embedded font data, and hands out fonts cut from the
 * medium face through a singleton.
 */
#include "kit/VantrellTypographyFonts.h"

#include "kit/FontFactory.h"
#include "kit/VantrellCoreFontData.h"

namespace VantrellTypography
{
Fonts::Fonts()
    : regularFace (FontFactory::typefaceFromData (VantrellCoreFontData::satoshiRegularData, VantrellCoreFontData::satoshiRegularDataSize)), mediumFace (FontFactory::typefaceFromData (VantrellCoreFontData::satoshiMediumData, VantrellCoreFontData::satoshiMediumDataSize)), lightFace (FontFactory::typefaceFromData (VantrellCoreFontData::satoshiLightData, VantrellCoreFontData::satoshiLightDataSize))
{
}

// Clearing the stored instance lets a later get() build a fresh set.
Fonts::~Fonts()
{
    clearSingletonInstance();
}

JUCE_IMPLEMENT_SINGLETON (Fonts)

const Fonts& Fonts::get()
{
    // The set is created on the first call.
    return *getInstance();
}

juce::Font Fonts::medium (float height) const
{
    return FontFactory::fromTypeface (mediumFace, height);
}
} // namespace VantrellTypography
