#pragma once

#include "kit/VantrellGUIPalette.h"

// The colours of the look-and-feel and the controls. Entries that copy another
// are defined after it, so they are set after it at load.
namespace DrumlacePalette
{
inline const juce::Colour backgroundOuter = VantrellGUIPalette::background;
inline const juce::Colour backgroundPanel = VantrellGUIPalette::panel;
inline const juce::Colour borderIdle = VantrellGUIPalette::border;
inline const juce::Colour accent = VantrellGUIPalette::accent;
inline const juce::Colour activeStatePink = VantrellGUIPalette::brandPink;
inline const juce::Colour textPrimary = VantrellGUIPalette::textPrimary;
inline const juce::Colour textMuted = VantrellGUIPalette::textMuted;
inline const juce::Colour raisedSurface = VantrellGUIPalette::raisedSurface;
inline const juce::Colour contourTransparent = textPrimary;
inline const juce::Colour knobNeutral { 0xff8a8a87 };
inline const juce::Colour faceplateLabel { 0xffa6a6a2 };
inline const juce::Colour knobHub { 0xff101114 };

inline const juce::Colour clipWarning = VantrellGUIPalette::clipWarning;
inline const juce::Colour outputMeterSkyBlue { 0xff88ccff };
inline const juce::Colour meterNearClip { 0xfff0b8b8 };
inline const juce::Colour contourDeep { 0xff96b5e3 };
inline const juce::Colour meterFaceNeutral { 0xfff2efe6 };
inline const juce::Colour meterNeedleNeutral { 0xff2a2a28 };
// The transparent character's face and needle are values of their own that
// happen to match the neutral ones, so either can change without the other.
inline const juce::Colour meterFaceTransparent { 0xfff2efe6 };
inline const juce::Colour meterFaceCohesive { 0xfff2d4dc };
inline const juce::Colour meterFaceDeep { 0xfff0c4d6 };
inline const juce::Colour meterNeedleTransparent { 0xff2a2a28 };
inline const juce::Colour meterNeedleCohesive { 0xff8a3f56 };
inline const juce::Colour meterNeedleDeep { 0xff8a3f7a };
inline const juce::Colour meterGlowCohesive { 0xffe888a8 };
inline const juce::Colour meterGlowDeep { 0xffe888d0 };
} // namespace DrumlacePalette
