#pragma once

#include <juce_graphics/juce_graphics.h>

namespace VantrellTypography
{
// The kit's own font set for the brand header: its own typefaces, made from the
// same embedded bytes as the plug-in's set, so text looks the same in both. Like
// that set, it goes when the framework shuts down.
class Fonts : private juce::DeletedAtShutdown
{
public:
    static const Fonts& get();

    juce::Font medium (float height) const;

    const juce::Typeface::Ptr regularFace;
    const juce::Typeface::Ptr mediumFace;
    const juce::Typeface::Ptr lightFace;

private:
    Fonts();
    ~Fonts() override;

    JUCE_DECLARE_SINGLETON (Fonts, false)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fonts)
};
} // namespace VantrellTypography
