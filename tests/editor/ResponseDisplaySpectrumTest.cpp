#include "editor/KestrovaResponseDisplay.h"
#include "engine/ProcessorTestSupport.h"
#include "support/RecordingContext.h"
#include "support/TestImages.h"

#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using KestrovaGUI::ResponseDisplay;

namespace
{
constexpr double kSampleRate = 48000.0;

// One second of a sine in both channels, through the processor in 512-sample blocks.
void playTone (TheKestrovaAudioProcessor& processor, double hz, double dbfs)
{
    const auto amplitude = (float) juce::Decibels::decibelsToGain (dbfs, -400.0);
    juce::AudioBuffer<float> buffer (2, (int) kSampleRate);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto sample = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / kSampleRate);
        buffer.setSample (0, i, sample);
        buffer.setSample (1, i, sample);
    }

    ProcessorTestSupport::processInBlocks (processor, buffer, 512);
}

float highestLevel (const ResponseDisplay& display)
{
    const auto& levels = display.analyser.smoothedDb;
    return *std::max_element (levels.begin(), levels.end());
}

class ResponseDisplaySpectrum : public testing::Test
{
protected:
    ResponseDisplaySpectrum() { processor.prepareToPlay (kSampleRate, 512); }

    std::unique_ptr<ResponseDisplay> open()
    {
        auto display = std::make_unique<ResponseDisplay> (processor);
        display->setSize (470, 176);
        return display;
    }

    TheKestrovaAudioProcessor processor;
};
} // namespace

TEST_F (ResponseDisplaySpectrum, OpeningEnablesTheTapAndSkipsWhatItHeld)
{
    auto& tap = processor.spectrumTap;
    ProcessorTestSupport::enableSpectrumTap (processor);
    playTone (processor, 1000.0, -20.0);
    tap.enabled.store (false);
    const auto written = tap.writeCount.load();
    ASSERT_GT (written, tap.readCount.load());

    auto display = open();
    EXPECT_TRUE (tap.enabled.load());
    EXPECT_EQ (tap.readCount.load(), written);

    display.reset();
    EXPECT_FALSE (tap.enabled.load());
    EXPECT_EQ (tap.writeCount.load(), written);
    EXPECT_EQ (tap.readCount.load(), written);
}

// A display closed while audio was playing, and reopened: the new one starts
// from the floor rather than from anything the tap or an analyser held.
TEST_F (ResponseDisplaySpectrum, ReopeningStartsFromTheFloor)
{
    auto display = open();
    display->timerCallback();
    playTone (processor, 1000.0, -20.0);
    display->timerCallback();
    ASSERT_GT (highestLevel (*display), -40.0f);
    ASSERT_FALSE (display->spectrumPath.isEmpty());

    // Audio that arrives after the last tick waits in the tap when the display closes.
    playTone (processor, 1000.0, -20.0);
    display.reset();
    playTone (processor, 1000.0, -20.0);

    display = open();

    for (int tick = 0; tick < 2; ++tick)
    {
        display->timerCallback();
        EXPECT_EQ (highestLevel (*display), -140.0f) << tick;
        EXPECT_TRUE (display->spectrumPath.isEmpty()) << tick;
    }
}

// No grey area before the analyser has a sample rate, nor while the whole
// spectrum is at or below -120 dB; a quiet tone above that shows.
TEST_F (ResponseDisplaySpectrum, SpectrumIsDrawnOnlyWhenPlannedAndAudible)
{
    {
        TheKestrovaAudioProcessor unprepared;
        ResponseDisplay display (unprepared);
        display.setSize (470, 176);
        display.timerCallback();
        playTone (unprepared, 1000.0, -20.0);
        display.timerCallback();
        EXPECT_EQ (display.analyser.fftSize, 0);
        EXPECT_TRUE (display.spectrumPath.isEmpty());
    }

    struct Case
    {
        double dbfs;
        bool drawn;
    };

    for (const auto c : { Case { -400.0, false }, Case { -125.0, false }, Case { -100.0, true } })
    {
        auto display = open();
        display->timerCallback();
        playTone (processor, 1000.0, c.dbfs);
        display->timerCallback();
        EXPECT_EQ (display->spectrumPath.isEmpty(), ! c.drawn) << c.dbfs << " dBFS, highest level " << highestLevel (*display);
    }
}

// The grey area follows the analyser's levels, tilted by 3 dB per octave
// about 1 kHz, with -84 dB on the bottom and -18 dB on the top of the plot.
TEST_F (ResponseDisplaySpectrum, ToneThroughTheProcessorDrawsATiltedSpectrum)
{
    auto display = open();
    display->timerCallback();
    playTone (processor, 4000.0, -12.0);
    display->timerCallback();

    std::vector<juce::Point<float>> points;

    for (juce::Path::Iterator it (display->spectrumPath); it.next();)
        if (it.elementType != juce::Path::Iterator::closePath)
            points.push_back ({ it.x1, it.y1 });

    ASSERT_EQ (points.size(), 242u);
    EXPECT_EQ (points.front(), juce::Point<float> (10.0f, 158.0f));
    EXPECT_EQ (points.back(), juce::Point<float> (460.0f, 158.0f));

    const auto& levels = display->analyser.smoothedDb;
    size_t peak = 0;

    for (size_t k = 0; k < levels.size(); ++k)
    {
        const auto f = 20.0 * std::pow (1000.0, (double) k / 239.0);
        const auto level = juce::jlimit (0.0, 1.0, (3.0 * std::log2 (f / 1000.0) + levels[k] + 84.0) / 66.0);
        EXPECT_NEAR (points[k + 1].x, 10.0 + (std::log10 (f) - 1.30103) / 3.0 * 450.0, 1e-3) << k;
        EXPECT_NEAR (points[k + 1].y, 158.0 - level * 140.0, 1e-3) << k;

        if (points[k + 1].y < points[peak + 1].y)
            peak = k;
    }

    // The highest point is the tone's: two octaves above 1 kHz, lifted by 6 dB.
    EXPECT_NEAR (20.0 * std::pow (1000.0, (double) peak / 239.0), 4000.0, 4000.0 * 0.03);
    EXPECT_GT (levels[peak], -30.0f);

    RecordingContext context;
    juce::Graphics g (context);
    display->paint (g);
    ASSERT_GT (context.fills.size(), 2u);
    EXPECT_EQ (context.fills[2].fill.colour.getARGB(), 0x1f6e6e6cu);
    EXPECT_EQ (context.fills[2].path.getBounds(), display->spectrumPath.getBounds());

    TestImages::save (TestImages::paint (*display), "response-display-tone");
}

// A mono bus passes its input through untouched, NaN and all, and nothing
// restarts the processor; the tap still hands the bad samples to the display.
// Its levels and its grey area stay finite, and the tone around them shows.
TEST_F (ResponseDisplaySpectrum, BadInputSamplesDrawNoGarbage)
{
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3.0e38f })
    {
        auto display = open();
        display->timerCallback();

        juce::AudioBuffer<float> buffer (1, (int) kSampleRate);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / kSampleRate));

        // Within the newest transform length, which is all the analyser keeps.
        for (int i = 40000; i < 40100; ++i)
            buffer.setSample (0, i, bad);

        ProcessorTestSupport::processInBlocks (processor, buffer, 512);
        display->timerCallback();

        const auto& levels = display->analyser.smoothedDb;
        EXPECT_TRUE (std::all_of (levels.begin(), levels.end(), [] (float level)
            { return std::isfinite (level); }))
            << bad;
        EXPECT_GT (highestLevel (*display), -30.0f) << bad;

        const auto bounds = display->spectrumPath.getBounds();
        EXPECT_TRUE (std::isfinite (bounds.getY()) && std::isfinite (bounds.getHeight()) && bounds.getHeight() > 0.0f) << bad;
    }
}

TEST_F (ResponseDisplaySpectrum, AccessibleAsAnImageWithItsTitleAndDescription)
{
    auto display = open();
    TestWindow window (*display);
    auto* handler = display->getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);

    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::image);
    EXPECT_EQ (handler->getTitle(), "Width response display");
    EXPECT_EQ (handler->getDescription(), "Blue: band widths as set. Pink: the width Kestrova is applying. Grey: input spectrum.");
    EXPECT_EQ (handler->getValueInterface(), nullptr);

    for (const auto action : { juce::AccessibilityActionType::press, juce::AccessibilityActionType::toggle, juce::AccessibilityActionType::focus, juce::AccessibilityActionType::showMenu })
        EXPECT_FALSE (handler->getActions().contains (action));

    EXPECT_TRUE (display->getTooltip().startsWith ("Blue shows the Low, Mid and High width settings."));
}
