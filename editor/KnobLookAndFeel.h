#pragma once

#include "kit/DrumlaceLookAndFeel.h"
#include "kit/DrumlacePalette.h"

namespace KestrovaGUI
{
// The window's look-and-feel: the kit's knob without its tick ring, marked
// instead with one tick at the value the knob returns to by default, and its
// value arc always in this class's accent.
class KnobLookAndFeel : public DrumlaceLookAndFeel
{
public:
    // Set after the palette entry it copies, which the include above defines first.
    static inline const juce::Colour kArcAccent = DrumlacePalette::knobNeutral;

    KnobLookAndFeel();
    ~KnobLookAndFeel() override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobLookAndFeel)
};
} // namespace KestrovaGUI
