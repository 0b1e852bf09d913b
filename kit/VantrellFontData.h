#pragma once

// The embedded text faces, made into arrays by the build from kit/fonts. They
// hold the Manrope family (SIL Open Font License 1.1, kit/fonts/OFL.txt) in its
// Regular, Medium and Light weights, standing in for the Satoshi faces whose
// names they keep, so that the faces can be exchanged without touching a caller.
namespace VantrellFontData
{
extern const unsigned char satoshiRegularData[];
extern const int satoshiRegularDataSize;

extern const unsigned char satoshiMediumData[];
extern const int satoshiMediumDataSize;

extern const unsigned char satoshiLightData[];
extern const int satoshiLightDataSize;
} // namespace VantrellFontData
