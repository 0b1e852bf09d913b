/*
 * Helpers for pixel checks of a knob drawn by a LookAndFeel_V4. setUp and draw use the same start
 * and end angles, so the points that at computes line up with what was drawn.
 */
#include "support/KnobImages.h"

namespace KnobImages
{
void setUp (juce::Slider& slider, double minimum, double maximum, double interval)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // True stops the knob at its end angles instead of wrapping.
    slider.setRotaryParameters (startAngle, endAngle, true);
    slider.setRange (minimum, maximum, interval);
}

juce::Image draw (juce::LookAndFeel_V4& lookAndFeel, juce::Slider& slider, juce::Rectangle<int> area, int imageWidth, int imageHeight, float sliderPos)
{
    juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);
    juce::Graphics g (image);
    // Over a black background, any red read back comes from the knob.
    g.fillAll (juce::Colours::black);
    lookAndFeel.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), sliderPos, startAngle, endAngle, slider);
    return image;
}

juce::Point<float> at (juce::Point<float> centre, float distance, float angle)
{
    // The y axis grows downward, so angles turn clockwise. At startAngle 0.75π, cos is −0.707 and
    // sin is 0.707: lower left of the centre.
    return { centre.x + distance * std::cos (angle), centre.y + distance * std::sin (angle) };
}

int brightestRedAround (const juce::Image& image, juce::Point<float> point)
{
    // floor, unlike a cast, sends a negative coordinate to the pixel on its left or above it.
    const auto px = (int) std::floor (point.x);
    const auto py = (int) std::floor (point.y);
    int brightest = 0;
    for (int y = py - 1; y <= py + 1; ++y)
        for (int x = px - 1; x <= px + 1; ++x)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());
    return brightest;
}
} // namespace KnobImages
