#pragma once

#include "kit/VantrellFontData.h"

// The kit's own font set reads the very same arrays as the plug-in's, so the
// two sets draw identical text and the binary carries each file only once.
namespace VantrellCoreFontData
{
using VantrellFontData::satoshiLightData;
using VantrellFontData::satoshiLightDataSize;
using VantrellFontData::satoshiMediumData;
using VantrellFontData::satoshiMediumDataSize;
using VantrellFontData::satoshiRegularData;
using VantrellFontData::satoshiRegularDataSize;
} // namespace VantrellCoreFontData
