/*
 * Draws a panel that plots width percent against log frequency in three layers: a grey input
 * spectrum, the set band widths as a step between the two crossover frequencies, and a pink curve
 * of the width actually applied. The constructor resyncs and enables the processor's spectrum tap,
 * then starts a timer. Each tick feeds the tap into the analyser, rebuilds the cached spectrum
 * path only when the analyser reports new data, and always repaints. Every paint builds a Plot
 * from the current size, which maps Hz and percent to pixels for all layers, reads the parameters
 * afresh, and recomputes the applied curve from the crossover filters' modelled frequency
 * response. The destructor disables the tap again.
 */
#include "editor/KestrovaResponseDisplay.h"

#include "engine/CrossoverSplitter.h"
#include "engine/KestrovaParameters.h"
#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace KestrovaGUI
{
namespace
{
    // The frequency axis spans three decades from 20 Hz: log10 (20) = 1.30103.
    constexpr double kLog10Lowest = 1.30103;
    // 20 Hz times 10^3 reaches 20 kHz, which is the upper clamp in xOf.
    constexpr double kDecades = 3.0;
    // The top of the plot is 300 %, so 100 % sits a third of the way up, which is where y100 is
    // placed.
    constexpr double kMaximumWidth = 300.0;

    // The decade lines at 100 Hz, 1 kHz and 10 kHz as fractions of the plot width.
    constexpr std::array<float, 3> kDecadeFractions { 0.23298998f, 0.56632334f, 0.89965659f };
    // Names are matched to kDecadeFractions by index, so both arrays must keep the same order and
    // length.
    constexpr std::array<const char*, 3> kDecadeNames { "100", "1k", "10k" };

    // A band narrower than this has no room for its name.
    constexpr float kMinimumLabelWidth = 34.0f;

    // The analyser's points run from 20 Hz in equal ratios of 1000^(1/239).
    constexpr double kPointRatio = 1.0293244793123102;
    // If every smoothed level is at or below this, rebuildSpectrumPath leaves the path empty.
    constexpr float kAudibleDb = -120.0f;

    // Without a sample rate the curve is drawn as it would be at 48 kHz.
    constexpr double kFallbackSampleRate = 48000.0;

    // 33 ms is roughly 30 ticks a second, and kTickSeconds tells the analyser the same period;
    // change both together.
    constexpr int kTimerMilliseconds = 33;
    constexpr double kTickSeconds = 1.0 / 30.0;

    // getValue is normalised to 0–1, and convertFrom0to1 maps it back into real units (Hz or
    // percent), which xOf and yOf expect.
    float valueOf (const juce::RangedAudioParameter& parameter)
    {
        return parameter.convertFrom0to1 (parameter.getValue());
    }

    // The set band widths as a step across the two crossovers.
    struct Bands
    {
        // The two crossover frequencies in Hz and their x positions in pixels.
        float lowMidHz, midHighHz, xLowMid, xMidHigh;
        // Starts at the left edge at the low width, steps vertically at each crossover, and ends
        // at the right edge.
        juce::Path step;
    };

    constexpr float kCornerSize = 6.0f;

    // Runs once per paint, so the step and the crossover markers always show the parameter values
    // at that moment.
    Bands readBands (const ResponseDisplay& display, const ResponseDisplay::Plot& plot)
    {
        Bands bands;
        bands.lowMidHz = valueOf (*display.crossoverLowMidParam);
        bands.midHighHz = valueOf (*display.crossoverMidHighParam);
        bands.xLowMid = plot.xOf (bands.lowMidHz);
        bands.xMidHigh = plot.xOf (bands.midHighHz);

        const auto yLow = plot.yOf (valueOf (*display.widthLowParam));
        const auto yMid = plot.yOf (valueOf (*display.widthMidParam));
        const auto yHigh = plot.yOf (valueOf (*display.widthHighParam));

        bands.step.startNewSubPath (ResponseDisplay::Plot::kLeft, yLow);
        bands.step.lineTo (bands.xLowMid, yLow);
        bands.step.lineTo (bands.xLowMid, yMid);
        bands.step.lineTo (bands.xMidHigh, yMid);
        bands.step.lineTo (bands.xMidHigh, yHigh);
        bands.step.lineTo (plot.right, yHigh);
        return bands;
    }

    // The outline is inset by half a pixel so that the 1 px stroke falls on pixel centres inside
    // the bounds; the size is clamped at zero for tiny components.
    void paintFrame (juce::Graphics& g, juce::Rectangle<float> bounds)
    {
        g.setColour (DrumlacePalette::backgroundPanel);
        g.fillRoundedRectangle (bounds, kCornerSize);

        g.setColour (DrumlacePalette::borderIdle.withAlpha ((juce::uint8) 0xa6));
        g.drawRoundedRectangle ({ 0.5f, 0.5f, std::max (0.0f, bounds.getWidth() - 1.0f), std::max (0.0f, bounds.getHeight() - 1.0f) }, kCornerSize, 1.0f);
    }

    void paintGrid (juce::Graphics& g, const ResponseDisplay::Plot& plot)
    {
        using Plot = ResponseDisplay::Plot;

        // Grid lines are drawn only when the plot has positive height; a 1 px fillRect at a
        // rounded x keeps each line crisp.
        if (plot.bottom > Plot::kTop)
        {
            g.setColour (DrumlacePalette::borderIdle.withAlpha ((juce::uint8) 0x73));

            for (const auto k : kDecadeFractions)
                g.fillRect (juce::Rectangle<float> (std::round (Plot::kLeft + plot.plotWidth * k), Plot::kTop, 1.0f, plot.bottom - Plot::kTop));
        }

        // The 100 % reference line needs a positive plot width; its y is rounded so it covers
        // exactly one pixel row.
        if (plot.plotWidth > 0.0f)
        {
            g.setColour (DrumlacePalette::textMuted.withAlpha ((juce::uint8) 0x8c));
            g.fillRect (juce::Rectangle<float> (Plot::kLeft, std::round (plot.y100), plot.plotWidth, 1.0f));
        }

        g.setFont (Fonts::monospace (9.0f));
        g.setColour (DrumlacePalette::textMuted.withAlpha ((juce::uint8) 0xcc));
        g.drawText ("100%", juce::Rectangle<float> (13.0f, plot.y100 - 13.0f, 40.0f, 12.0f), juce::Justification::centredLeft, true);
    }

    void paintBands (juce::Graphics& g, const ResponseDisplay::Plot& plot, const Bands& bands)
    {
        using Plot = ResponseDisplay::Plot;

        // Closes a copy of the step down to the 100 % line, so the tint covers the area between
        // the set widths and 100 %: above the line where a width is over 100, below it where a
        // width is under.
        auto area = bands.step;
        area.lineTo (plot.right, plot.y100);
        area.lineTo (Plot::kLeft, plot.y100);
        area.closeSubPath();
        g.setColour (DrumlacePalette::accent.withAlpha ((juce::uint8) 0x12));
        g.fillPath (area);

        // Both crossovers on one frequency leave no mid band: one solid marker with caps.
        if (std::abs (bands.lowMidHz - bands.midHighHz) < 0.5f)
        {
            // Rounding and then adding 0.5 centres the solid marker on a single pixel column.
            const auto x = std::round (bands.xLowMid) + 0.5f;
            constexpr float thickness = 1.6f;
            g.setColour (DrumlacePalette::faceplateLabel.withAlpha ((juce::uint8) 0xf2));
            g.drawLine (x, Plot::kTop, x, plot.bottom, thickness);
            g.drawLine (x - 3.0f, Plot::kTop + 0.8f, x + 3.0f, Plot::kTop + 0.8f, thickness);
            g.drawLine (x - 3.0f, plot.bottom - 0.8f, x + 3.0f, plot.bottom - 0.8f, thickness);
        }
        else
        {
            g.setColour (DrumlacePalette::textMuted.withAlpha ((juce::uint8) 0x99));
            const float dashes[] = { 4.0f, 4.0f };

            for (const auto x : { bands.xLowMid, bands.xMidHigh })
            {
                juce::Path line, dashed;
                line.startNewSubPath (x, Plot::kTop);
                line.lineTo (x, plot.bottom);
                // createDashedStroke turns the line into the outline of 4 px dashes with 4 px
                // gaps, so the result is filled rather than stroked.
                juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createDashedStroke (dashed, line, dashes, 2);
                g.fillPath (dashed);
            }
        }

        // The step is drawn last among the band layers, so it sits on top of the tint and the
        // markers.
        g.setColour (DrumlacePalette::accent.withAlpha ((juce::uint8) 0x99));
        g.strokePath (bands.step, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    void paintCurve (juce::Graphics& g, const ResponseDisplay::Plot& plot, const ResponseDisplay::Curve& curve)
    {
        // Points are spaced evenly in x from kLeft to right; because xOf is linear in log f, this
        // matches the log-spaced frequencies in evaluateAppliedWidths.
        constexpr auto lastIndex = (float) (ResponseDisplay::kCurvePoints - 1);
        juce::Path path;
        path.preallocateSpace (3 * ResponseDisplay::kCurvePoints);
        path.startNewSubPath (ResponseDisplay::Plot::kLeft, plot.yOf (curve[0]));

        for (size_t i = 1; i < curve.size(); ++i)
            path.lineTo (ResponseDisplay::Plot::kLeft + (float) i * plot.plotWidth / lastIndex, plot.yOf (curve[i]));

        g.setColour (VantrellGUIPalette::brandPink);
        g.strokePath (path, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void paintLabels (juce::Graphics& g, const ResponseDisplay::Plot& plot, const Bands& bands)
    {
        using Plot = ResponseDisplay::Plot;

        g.setFont (Fonts::monospace (9.0f));
        g.setColour (DrumlacePalette::textMuted);

        // Each decade name is centred in a 36 px box under its grid line, just below the plot.
        for (size_t i = 0; i < kDecadeFractions.size(); ++i)
            g.drawText (kDecadeNames[i], juce::Rectangle<float> (Plot::kLeft + plot.plotWidth * kDecadeFractions[i] - 18.0f, plot.bottom + 3.0f, 36.0f, 13.0f), juce::Justification::centred, true);

        g.setFont (Fonts::get().medium (8.5f).withExtraKerningFactor (0.14f));
        g.setColour (DrumlacePalette::faceplateLabel.withAlpha ((juce::uint8) 0xcc));

        // A name is drawn only if its band spans at least kMinimumLabelWidth; for example, a mid
        // band from x 120 to 140 is 20 px wide and gets no label, and a reversed span is negative
        // and is skipped too.
        const auto label = [&g] (const char* name, float left, float right)
        {
            if (right - left >= kMinimumLabelWidth)
                g.drawText (name, juce::Rectangle<float> (left, 3.0f, right - left, 13.0f), juce::Justification::centred, true);
        };

        label ("LOW", Plot::kLeft, bands.xLowMid);
        label ("MID", bands.xLowMid, bands.xMidHigh);
        label ("HIGH", bands.xMidHigh, plot.right);
    }

    using Complex = std::complex<double>;

    // One second-order section's response at z^-1 and z^-2; both sections of a
    // split share the denominator.
    Complex sectionResponse (double b0, double b1, Complex denominator, Complex z1, Complex z2)
    {
        // The numerator is symmetric: the z^-2 coefficient reuses b0. The caller computes the
        // denominator once per frequency.
        return (b0 + b1 * z1 + b0 * z2) / denominator;
    }

    // Two identical sections in cascade multiply their responses, so a branch is the square of one
    // section.
    Complex squared (Complex h) { return h * h; }
} // namespace

// Takes 20 px off the width, and 18 px each for the top and bottom strips, clamping each step at
// zero. Example: 400 × 200 gives plotWidth 380, plotHeight 164, and y100 about 54.7 px above
// bottom.
ResponseDisplay::Plot::Plot (int width, int height)
    : plotWidth ((float) std::max (0, width - 20))
    , plotHeight ((float) std::max (0, std::max (0, height - 18) - 18))
    , bottom (kTop + plotHeight)
    , right (kLeft + plotWidth)
    , y100 (bottom - plotHeight / 3.0f)
{
}

float ResponseDisplay::Plot::xOf (double frequencyHz) const
{
    // The clamp pins out-of-range frequencies to the plot's edges and keeps log10 defined for zero
    // or negative input.
    const auto f = juce::jlimit (20.0, 20000.0, frequencyHz);
    // Example: 1 kHz gives (3 − 1.30103) / 3 ≈ 0.566 of plotWidth, matching the middle entry of
    // kDecadeFractions.
    return kLeft + (float) ((std::log10 (f) - kLog10Lowest) / kDecades) * plotWidth;
}

float ResponseDisplay::Plot::yOf (double widthPercent) const
{
    // Example: 150 % lands halfway up and 100 % a third of the way up, which is y100; values
    // beyond 0–300 are pinned to the edges.
    return bottom - (float) (juce::jlimit (0.0, kMaximumWidth, widthPercent) / kMaximumWidth) * plotHeight;
}

ResponseDisplay::ResponseDisplay (TheKestrovaAudioProcessor& p)
    : processor (&p)
    , widthLowParam (p.parameterTree.getParameter (KestrovaParameters::ID::widthLow))
    , widthMidParam (p.parameterTree.getParameter (KestrovaParameters::ID::widthMid))
    , widthHighParam (p.parameterTree.getParameter (KestrovaParameters::ID::widthHigh))
    , crossoverLowMidParam (p.parameterTree.getParameter (KestrovaParameters::ID::crossoverLowMid))
    , crossoverMidHighParam (p.parameterTree.getParameter (KestrovaParameters::ID::crossoverMidHigh))
{
    setTooltip ("Blue shows the Low, Mid and High width settings. Pink shows the resulting width across frequency, calculated from crossover blending, Perspective, Integrity and Mono. Grey shows the input signal's spectrum to help place the split frequencies; it does not affect processing.");
    setTitle ("Width response display");
    setDescription ("Blue: band widths as set. Pink: the width Kestrova is applying. Grey: input spectrum.");

    // Whatever the tap held from before the display existed is stale.
    auto& tap = processor->spectrumTap;
    // Storing the write count as the read count marks everything written so far as consumed, so
    // the analyser only sees samples written after this point. This is done before the tap is
    // enabled.
    tap.readCount.store (tap.writeCount.load (std::memory_order_acquire), std::memory_order_release);
    tap.enabled.store (true, std::memory_order_release);

    startTimer (kTimerMilliseconds);
}

ResponseDisplay::~ResponseDisplay()
{
    // The timer stops first, so no tick can read the tap after it is disabled.
    stopTimer();
    processor->spectrumTap.enabled.store (false, std::memory_order_release);
}

void ResponseDisplay::timerCallback()
{
    auto& tap = processor->spectrumTap;

    // Sample rate and epoch are read fresh on each tick. The path is rebuilt only on new analyser
    // data, but the repaint is unconditional because the bands and the applied curve can change
    // without new spectrum data.
    if (analyser.update (tap, tap.sampleRate.load (std::memory_order_acquire), tap.epoch.load (std::memory_order_acquire), kTickSeconds))
        rebuildSpectrumPath();

    repaint();
}

void ResponseDisplay::paint (juce::Graphics& g)
{
    // Rebuilt on every paint from the current size, so all layers share one mapping.
    const Plot plot (getWidth(), getHeight());
    paintFrame (g, getLocalBounds().toFloat());
    const auto bands = readBands (*this, plot);

    {
        juce::Graphics::ScopedSaveState clipped (g);
        // Clips the spectrum, grid, bands and curve to the plot rectangle; the saved state
        // restores the clip before the labels are drawn outside it.
        g.reduceClipRegion ((int) Plot::kLeft, (int) Plot::kTop, juce::roundToInt (plot.plotWidth), juce::roundToInt (plot.plotHeight));

        // The path is empty before the analyser has data, or while the input is inaudible.
        if (! spectrumPath.isEmpty())
        {
            g.setColour (DrumlacePalette::textMuted.withAlpha ((juce::uint8) 0x1f));
            g.fillPath (spectrumPath);
        }

        // Drawn in order, so each later layer sits over the earlier ones and the applied curve is
        // on top.
        paintGrid (g, plot);
        paintBands (g, plot, bands);
        paintCurve (g, plot, appliedWidthCurve());
    }

    paintLabels (g, plot, bands);
}

// Only the spectrum path is cached, so it is the only layer that depends on a size computed
// earlier.
void ResponseDisplay::resized() { rebuildSpectrumPath(); }

std::unique_ptr<juce::AccessibilityHandler> ResponseDisplay::createAccessibilityHandler()
{
    // Exposed as an image, carrying the title and description set in the constructor.
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::image);
}

void ResponseDisplay::rebuildSpectrumPath()
{
    // Cleared first, so an early return leaves nothing to draw.
    spectrumPath.clear();

    const auto& levels = analyser.smoothedDb;

    // An fftSize of zero means the analyser has not been set up yet.
    if (analyser.fftSize == 0 || std::none_of (levels.begin(), levels.end(), [] (float db)
            { return db > kAudibleDb; }))
        return;

    const Plot plot (getWidth(), getHeight());
    // The path starts at the bottom left and ends at the bottom right, so closing it gives a
    // filled area under the spectrum.
    spectrumPath.startNewSubPath (Plot::kLeft, plot.bottom);

    for (size_t i = 0; i < levels.size(); ++i)
    {
        // Index 0 gives 20 Hz, and each step multiplies by kPointRatio, so index 239 gives 20 kHz.
        const auto f = (float) (20.0 * std::pow (kPointRatio, (double) i));
        // Tilted up by 3 dB per octave about 1 kHz; -84 dB sits on the bottom, -18 dB on the top.
        const auto level = (3.0f * std::log2 (f / 1000.0f) + levels[i] + 84.0f) / 66.0f;
        // Example: at 1 kHz the tilt is 0, so −51 dB gives (−51 + 84) / 66 = 0.5, which is half
        // height.
        spectrumPath.lineTo (plot.xOf (f), plot.bottom - juce::jlimit (0.0f, 1.0f, level) * plot.plotHeight);
    }

    spectrumPath.lineTo (plot.right, plot.bottom);
    spectrumPath.closeSubPath();
}

ResponseDisplay::Curve ResponseDisplay::evaluateAppliedWidths (const std::array<float, 3>& widthsPercent, double lowMidHz, double midHighHz, double sampleRate)
{
    using KestrovaDSP::CrossoverSplitter;
    // Each crossover is designed at the current rate; its a1 and a2 form the shared denominator,
    // and its low and high b0 and b1 form the two numerators.
    const auto lowMid = CrossoverSplitter::designSplit (lowMidHz, sampleRate);
    const auto midHigh = CrossoverSplitter::designSplit (midHighHz, sampleRate);
    // Converts percent to gain: 150 % becomes 1.5.
    const double gL = widthsPercent[0] * 0.01f, gM = widthsPercent[1] * 0.01f, gH = widthsPercent[2] * 0.01f;

    Curve curve {};

    for (int i = 0; i < kCurvePoints; ++i)
    {
        // Point i is log-spaced from 20 Hz (i = 0) to 20 kHz (the last point).
        const auto f = std::pow (10.0f, (float) kLog10Lowest + (float) kDecades * (float) i / (float) (kCurvePoints - 1));
        // This is z^-1 on the unit circle, e^(−jω) with ω = 2πf / fs; for example, 1 kHz at 48 kHz
        // gives ω ≈ 0.131.
        const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * f / sampleRate);
        const auto z2 = z1 * z1;

        // There is one denominator per split, shared by that split's low and high sections.
        const auto denominator1 = 1.0 + lowMid.a1 * z1 + lowMid.a2 * z2;
        const auto denominator2 = 1.0 + midHigh.a1 * z1 + midHigh.a2 * z2;

        // Each fourth-order branch is its second-order section twice.
        const auto lp1 = squared (sectionResponse (lowMid.lowB0, lowMid.lowB1, denominator1, z1, z2));
        const auto hp1 = squared (sectionResponse (lowMid.highB0, lowMid.highB1, denominator1, z1, z2));
        const auto lp2 = squared (sectionResponse (midHigh.lowB0, midHigh.lowB1, denominator2, z1, z2));
        const auto hp2 = squared (sectionResponse (midHigh.highB0, midHigh.highB1, denominator2, z1, z2));

        // The low band also passes the mid/high allpass, as in the splitter.
        const auto low = lp1 * (lp2 + hp2);
        const auto mid = hp1 * lp2;
        const auto high = hp1 * hp2;
        // The bands are summed as complex values, then the magnitude is taken and scaled back to
        // percent. With all three gains equal to g, the sum factors to g(lp1 + hp1)(lp2 + hp2).
        curve[(size_t) i] = 100.0 * std::abs (gL * low + gM * mid + gH * high);
    }

    return curve;
}

ResponseDisplay::Curve ResponseDisplay::appliedWidthCurve() const
{
    std::array<float, 3> widths {};
    // Fills the three widths in percent (evaluateAppliedWidths scales them by 0.01), using the
    // latest output correlation.
    processor->computeEffectiveWidths (widths, processor->outputCorrelation.load (std::memory_order_acquire));

    // getSampleRate is zero until the processor is prepared, which is why the fallback rate
    // exists.
    const auto rate = processor->getSampleRate();
    return evaluateAppliedWidths (widths, valueOf (*crossoverLowMidParam), valueOf (*crossoverMidHighParam), rate > 0.0 ? rate : kFallbackSampleRate);
}
} // namespace KestrovaGUI
