#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace KnobImages
{
// The knobs of the product turn from lower left over the top to lower right.
constexpr float startAngle = 0.75f * juce::MathConstants<float>::pi;
constexpr float endAngle = 2.25f * juce::MathConstants<float>::pi;

// A rotary slider without a text box over the given range.
void setUp (juce::Slider&, double minimum, double maximum, double interval);

// Draws one knob over black into an image of the given size, the knob area at `area`.
juce::Image draw (juce::LookAndFeel_V4&, juce::Slider&, juce::Rectangle<int> area, int imageWidth, int imageHeight, float sliderPos);

// The knob's point at a distance and angle (clockwise from the right) from a centre.
juce::Point<float> at (juce::Point<float> centre, float distance, float angle);

// The brightest red among the 3 × 3 pixels around a point: a thin anti-aliased
// line through the point shows up in at least one of them.
int brightestRedAround (const juce::Image&, juce::Point<float>);
} // namespace KnobImages
