#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Everything a knob drawing works out before it paints: where the knob sits in
// the slider's knob area, its radius and angles, and whether it has the stepped
// look. Knob angles run clockwise from the right, as screen coordinates do.
struct DrumlaceKnobGeometry
{
    // Knobs with one to five steps get fewer, longer ticks and a lit step.
    static constexpr int kMaxSteps = 5;
    // A continuous knob's tick ring has this many gaps, so one more tick.
    static constexpr int kContinuousTickGaps = 11;

    static DrumlaceKnobGeometry make (int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, const juce::Slider&);

    // The point at the given distance from the centre along the given angle.
    juce::Point<float> at (float distance, float angle) const;

    juce::Rectangle<float> square; // the knob's s × s square, centred in the knob area
    float radius = 0.0f;
    juce::Point<float> centre;
    float startAngle = 0.0f;
    float range = 0.0f; // end angle less start angle
    float valueAngle = 0.0f;
    bool stepped = false;
    int tickGaps = kContinuousTickGaps; // the step count when stepped
    int activeTick = -1; // the step nearest the value when stepped
};
