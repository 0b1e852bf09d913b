#pragma once

#include <juce_graphics/juce_graphics.h>

// The plug-in's font set: the embedded faces, parsed once and shared by every
// window, handed out as plain fonts of the height a caller asks for. The faces go
// when the framework shuts down, as its own typefaces do, not with the process.
class Fonts : private juce::DeletedAtShutdown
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
    ~Fonts() override;

    JUCE_DECLARE_SINGLETON (Fonts, false)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fonts)
};
