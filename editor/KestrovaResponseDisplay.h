#pragma once

#include "engine/KestrovaSpectrumAnalyser.h"
#include "engine/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace KestrovaGUI
{
// The graph over 20 Hz to 20 kHz and 0 % to 300 % width: the band widths as
// set (blue), the width the processor applies across frequency (pink) and the
// input's spectrum (grey). It polls everything on its own timer and takes no
// input. While it exists the processor's spectrum tap is switched on.
class ResponseDisplay : public juce::Component
    , public juce::SettableTooltipClient
    , public juce::Timer
{
public:
    // The pink curve's frequencies, log-spaced from 20 Hz to 20 kHz.
    static constexpr int kCurvePoints = 201;
    using Curve = std::array<double, kCurvePoints>;

    // Where frequencies and widths land for a component of a given size.
    struct Plot
    {
        Plot (int width, int height);

        float xOf (double frequencyHz) const;
        float yOf (double widthPercent) const;

        static constexpr float kLeft = 10.0f;
        static constexpr float kTop = 18.0f;

        float plotWidth;
        float plotHeight;
        float bottom;
        float right;
        float y100;
    };

    explicit ResponseDisplay (TheKestrovaAudioProcessor&);
    ~ResponseDisplay() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    void rebuildSpectrumPath();

    // The width in percent that the three bands, weighted by their widths,
    // add up to at each curve frequency, through the splitter's own filters.
    static Curve evaluateAppliedWidths (const std::array<float, 3>& widthsPercent, double lowMidHz, double midHighHz, double sampleRate);

    // The pink curve for the processor's live parameters and published correlation.
    Curve appliedWidthCurve() const;

    // The display's data, public so that tests see what it draws from.
    TheKestrovaAudioProcessor* processor;
    KestrovaSpectrum::SpectrumAnalyser analyser;
    juce::Path spectrumPath;
    juce::RangedAudioParameter* widthLowParam;
    juce::RangedAudioParameter* widthMidParam;
    juce::RangedAudioParameter* widthHighParam;
    juce::RangedAudioParameter* crossoverLowMidParam;
    juce::RangedAudioParameter* crossoverMidHighParam;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResponseDisplay)
};
} // namespace KestrovaGUI
