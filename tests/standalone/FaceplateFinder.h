#pragma once

#include <juce_graphics/juce_graphics.h>

// Finds the plug-in's view in a picture of the window that holds it, by the view's
// faceplate, and tells whether the view shows it. The faceplate is a dark grey
// vignette, from about 0x17 at the top to 0x08 at the bottom and the corners, under
// faint light dots and hairlines; no frame of the window around it is that dark.
namespace FaceplateFinder
{
// The view's rectangle in the picture, or an empty one when none is found. The view
// fills the bottom of the Standalone's window inside its frame, and the faceplate's
// margins are plain vignette: the search goes up the middle from the window's bottom
// edge to the view's, in from both sides near the bottom, and up the left margin to the
// top. Every step stops at the frame, whose colours are not the faceplate's.
juce::Rectangle<int> findView (const juce::Image& window);

// What is wrong with the view for it to be the faceplate: black, blank, one flat colour,
// no vignette. Empty when nothing is.
juce::StringArray check (const juce::Image& window, juce::Rectangle<int> view);
} // namespace FaceplateFinder
