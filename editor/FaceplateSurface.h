#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KestrovaGUI
{
// The faceplate's shading: a soft radial light from just above the top edge,
// darkening towards the bottom, laid out on `bounds`.
struct FaceplateSurface
{
    juce::Rectangle<int> bounds;

    // Fills the whole clip region; `bounds` only places the gradient.
    void paintVignette (juce::Graphics& g) const;
};
} // namespace KestrovaGUI
