#pragma once

#include <juce_graphics/juce_graphics.h>

// The maker's base colours. Each is an inline variable: one definition for the
// whole plug-in, set once at load by whichever source file's start-up code
// reaches it first, and always before any palette entry that copies it, since
// every file that copies one includes this header first.
namespace VantrellGUIPalette
{
inline const juce::Colour background { 0xff0a0a0a };
inline const juce::Colour panel { 0xff101010 };
inline const juce::Colour border { 0xff262626 };
inline const juce::Colour accent { 0xff3d7ce0 };
inline const juce::Colour brandPink { 0xffffe0ff };
inline const juce::Colour textPrimary { 0xffe8e8e5 };
inline const juce::Colour textMuted { 0xff6e6e6c };
inline const juce::Colour raisedSurface { 0xff1a1b1c };
inline const juce::Colour clipWarning { 0xffd84a4a };
inline const juce::Colour brandCyan { 0xffb8f8ff };
inline const juce::Colour textDim { 0xff707070 };
} // namespace VantrellGUIPalette
