#pragma once

#include "kit/DrumlaceKnobGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The kit's drawing style: the framework's fourth-generation look recoloured
// from the kit palette, the kit's fonts, and its own buttons, toggles, slider
// text boxes, popup-menu headers and tooltips. Controls built on it pick a
// toggle style through boolean component properties.
class DrumlaceLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DrumlaceLookAndFeel();
    ~DrumlaceLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;

    juce::Font getLabelFont (juce::Label&) override;

    // The kit's knob: a tick ring around the shared knob drawing.
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos, juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    // The one layout of a tip, shared by measuring and drawing so the two agree.
    juce::TextLayout layoutTooltipText (const juce::String& text) const;

    // The knob's value arc; the slider's own fill colour tints only the lit tick and the hub.
    juce::Colour valueArcColour;

protected:
    // Everything of the knob from the track outwards and inwards, in painting order:
    // track and value arcs, shadow, body, face with its highlights, pointer and hub.
    // Knob drawings that replace the tick ring share it, each with its own arc colour.
    void drawKnobFromTrack (juce::Graphics&, const DrumlaceKnobGeometry&, juce::Colour arcColour, juce::Slider&) const;

    // One tick of a continuous knob's ring, at the given knob angle.
    static void drawContinuousTick (juce::Graphics&, const DrumlaceKnobGeometry&, float angle);

    // The slider's own rotary fill colour, else this look-and-feel's.
    juce::Colour knobFillColour (const juce::Slider&) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrumlaceLookAndFeel)
};
