#include "editor/KnobLookAndFeel.h"

namespace KestrovaGUI
{
namespace
{
    // A double in the parameter's own units, written on a knob by the editor.
    const juce::Identifier referenceValueKey { "kestrovaKnobReferenceValue" };
} // namespace

KnobLookAndFeel::KnobLookAndFeel() = default;

KnobLookAndFeel::~KnobLookAndFeel() = default;

void KnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto k = DrumlaceKnobGeometry::make (x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);

    if (const auto* reference = slider.getProperties().getVarPointer (referenceValueKey))
    {
        // Placed through the slider's own range, skew included; a value outside it sits at the nearer end.
        const auto value = juce::jlimit (slider.getMinimum(), slider.getMaximum(), (double) *reference);
        const auto proportion = (float) slider.valueToProportionOfLength (value);
        drawContinuousTick (g, k, k.startAngle + proportion * k.range);
    }

    drawKnobFromTrack (g, k, kArcAccent, slider);
}
} // namespace KestrovaGUI
