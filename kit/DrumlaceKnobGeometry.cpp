/*
 * Turns the rectangle and rotary angles a slider hands to its look-and-feel into one geometry
 * record: a square centred in the margin-shrunk area, its radius and centre, the start, range and
 * value angles, and whether the slider's interval splits its range into one to kMaxSteps steps.
 * When it does, the record also gets the step count and the step nearest the value. Painting code
 * then places ticks, arcs and pointers with at(), as polar offsets from that centre.
 */
#include "kit/DrumlaceKnobGeometry.h"

DrumlaceKnobGeometry DrumlaceKnobGeometry::make (int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, const juce::Slider& slider)
{
    // Room around the knob for the tick ring and the track.
    constexpr float margin = 6.0f;

    DrumlaceKnobGeometry k;
    // Example: a 100 × 60 area at (0, 0) shrinks to 88 × 48 at (6, 6), so side is 48 and the
    // square sits at (26, 6), with 20 px left empty on each side.
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat().reduced (margin);
    const auto side = juce::jmin (area.getWidth(), area.getHeight());
    k.square = juce::Rectangle<float> (area.getX() + (area.getWidth() - side) / 2.0f,
        area.getY() + (area.getHeight() - side) / 2.0f,
        side,
        side);
    k.radius = side / 2.0f;
    k.centre = k.square.getCentre();
    k.startAngle = rotaryStartAngle;
    k.range = rotaryEndAngle - rotaryStartAngle;
    // sliderPos runs from 0 to 1, so with start −2.4 and end 2.4 rad the range is 4.8 and a mid
    // value points at angle 0.
    k.valueAngle = rotaryStartAngle + sliderPos * k.range;

    // Rounded in double, halves away from zero, before any narrowing, so huge counts stay huge.
    const auto interval = slider.getInterval();
    const auto steps = interval > 0.0 ? std::round ((slider.getMaximum() - slider.getMinimum()) / interval) : 0.0;
    // Range 0 to 4 with interval 1 gives 4 steps, so the knob is stepped; range 0 to 1 with
    // interval 0.01 gives 100 steps, so it is continuous. No interval, or a maximum below the
    // minimum, gives 0 or fewer steps, which also means continuous.
    k.stepped = steps >= 1.0 && steps <= (double) kMaxSteps;

    if (k.stepped)
    {
        k.tickGaps = (int) steps;
        // With 4 gaps (five ticks) and sliderPos 0.6 this gives round(2.4) = 2, the middle tick.
        k.activeTick = (int) std::round ((float) k.tickGaps * sliderPos);
    }

    return k;
}

juce::Point<float> DrumlaceKnobGeometry::at (float distance, float angle) const
{
    // Screen y grows downwards, so angle 0 points right and larger angles turn clockwise.
    return { centre.x + distance * std::cos (angle), centre.y + distance * std::sin (angle) };
}
