#pragma once

#include <juce_graphics/juce_graphics.h>

// The plug-in's font set: the embedded faces, parsed once per process and shared
// by every window, handed out as plain fonts of the height a caller asks for.
class Fonts
{
public:
    static const Fonts& get();

    juce::Font regular (float height) const;
    juce::Font medium (float height) const;

    // The platform's monospaced family; needs no embedded face, so it never makes the set.
    static juce::Font monospace (float height);

    const juce::Typeface::Ptr regularFace;
    const juce::Typeface::Ptr mediumFace;
    // Loaded with its siblings but handed out by no operation yet.
    const juce::Typeface::Ptr lightFace;

private:
    Fonts();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fonts)
};
