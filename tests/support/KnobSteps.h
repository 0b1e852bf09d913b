#pragma once

#include "support/RecordingContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The knob drawing written out fill by fill from its measures, to hold a
// recorded drawing against: each step's colour or gradient and the bounds of
// its shape, worked out here from the knob area rather than by the drawing code.
namespace KnobSteps
{
struct Step
{
    juce::String name;
    juce::FillType fill;
    juce::Rectangle<float> bounds;
};

// The measures a knob area gives: the knob's square, radius and centre, and the value's angle.
struct Knob
{
    Knob (juce::Rectangle<int> area, float pos);

    // The point at a distance from the centre along a knob angle (clockwise from the right).
    juce::Point<float> at (float distance, float angle) const;

    juce::Rectangle<float> square;
    float r = 0.0f;
    juce::Point<float> c;
    float pos = 0.0f;
    float valueAngle = 0.0f;
};

// A linear or radial gradient from `from` to `to` with its colour stops.
juce::FillType gradient (juce::Point<float> from, juce::Point<float> to, bool radial, std::initializer_list<std::pair<double, juce::Colour>> stops);

// A straight tick from `inner` to `outer` px from the centre along a knob angle.
Step tick (const juce::String& name, juce::Colour, const Knob&, float angle, float inner, float outer, float thickness);

// Everything from the track on: track, value arc (continuous knobs only), shadow, body,
// rim highlight, face, face outline, face highlight, pointer and hub.
std::vector<Step> fromTrack (const Knob&, bool stepped, juce::Colour arcColour, juce::Colour fillColour);

// Paints one knob into a recording context through the look-and-feel.
std::vector<RecordingContext::Fill> record (juce::LookAndFeel_V4&, juce::Slider&, juce::Rectangle<int> area, float pos);

// Holds the recorded fills against the expected steps, in order.
void expectSteps (const std::vector<RecordingContext::Fill>&, const std::vector<Step>&, const juce::String& context);
} // namespace KnobSteps
