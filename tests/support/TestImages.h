#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace TestImages
{
// Writes a painted image to the build's test-output folder, so a person can look at it.
void save (const juce::Image& image, const juce::String& name);

// Paints a component at its own size into a fresh image over an opaque backdrop.
juce::Image paint (juce::Component& component, juce::Colour backdrop = juce::Colours::black);

// True when both images hold the same pixels (the first image's size is compared).
bool samePixels (const juce::Image& a, const juce::Image& b);

// Channel-wise distance, for probes where anti-aliasing blurs an edge.
int distance (juce::Colour a, juce::Colour b);
} // namespace TestImages
