#include "kit/VantrellTypographyFonts.h"

#include "kit/FontFactory.h"
#include "kit/VantrellCoreFontData.h"

namespace VantrellTypography
{
Fonts::Fonts()
    : regularFace (FontFactory::typefaceFromData (VantrellCoreFontData::satoshiRegularData, VantrellCoreFontData::satoshiRegularDataSize)), mediumFace (FontFactory::typefaceFromData (VantrellCoreFontData::satoshiMediumData, VantrellCoreFontData::satoshiMediumDataSize)), lightFace (FontFactory::typefaceFromData (VantrellCoreFontData::satoshiLightData, VantrellCoreFontData::satoshiLightDataSize))
{
}

const Fonts& Fonts::get()
{
    static const Fonts fonts;
    return fonts;
}

juce::Font Fonts::medium (float height) const
{
    return FontFactory::fromTypeface (mediumFace, height);
}
} // namespace VantrellTypography
