#pragma once

// The maker's logo as a PNG file (kit/logo, made by tools/LogoTool), embedded by the build.
namespace VantrellCoreLogoData
{
extern const unsigned char pngData[];
extern const int pngDataSize;
} // namespace VantrellCoreLogoData
