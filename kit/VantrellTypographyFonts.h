#pragma once

#include <juce_graphics/juce_graphics.h>

namespace VantrellTypography
{
// The kit's own font set for the brand header: its own typefaces, made from the
// same embedded bytes as the plug-in's set, so text looks the same in both.
class Fonts
{
public:
    static const Fonts& get();

    juce::Font medium (float height) const;

    const juce::Typeface::Ptr regularFace;
    const juce::Typeface::Ptr mediumFace;
    const juce::Typeface::Ptr lightFace;

private:
    Fonts();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fonts)
};
} // namespace VantrellTypography
