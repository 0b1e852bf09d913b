#include "editor/KestrovaResponseDisplay.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;

// A display at the window's size, with widened bands (so the blue area and the
// pink curve have shape) and the spectrum of a second of noise present.
struct OpenDisplay
{
    OpenDisplay()
    {
        processor.setRateAndBufferSizeDetails (kSampleRate, kBlockSize);
        processor.prepareToPlay (kSampleRate, kBlockSize);

        for (const auto& [id, value] : { std::pair { "widthLow", 40.0f }, { "widthMid", 160.0f }, { "widthHigh", 190.0f } })
        {
            auto* parameter = processor.parameterTree.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }

        display.setSize (470, 176);
        display.timerCallback();

        juce::AudioBuffer<float> buffer (2, kBlockSize);
        juce::MidiBuffer midi;
        juce::Random random (7);

        for (int block = 0; block < (int) kSampleRate / kBlockSize; ++block)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < kBlockSize; ++i)
                    buffer.setSample (channel, i, (random.nextFloat() - 0.5f) * 0.5f);

            processor.processBlock (buffer, midi);
        }

        display.timerCallback();
    }

    TheKestrovaAudioProcessor processor;
    KestrovaGUI::ResponseDisplay display { processor };
};

// One whole repaint of the display into the software renderer, at the
// window's scale (1.0 at 720 × 480, up to 1.4 at 1008 × 672).
void responseDisplayPaint (benchmark::State& state, float scale)
{
    OpenDisplay open;

    if (open.display.spectrumPath.isEmpty())
        state.SkipWithError ("no spectrum to draw");

    juce::Image image (juce::Image::ARGB, juce::roundToInt (470 * scale), juce::roundToInt (176 * scale), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        open.display.paintEntireComponent (g, false);
    }
}

void responseDisplayRebuildSpectrumPath (benchmark::State& state)
{
    OpenDisplay open;

    for (auto _ : state)
    {
        open.display.rebuildSpectrumPath();
        benchmark::DoNotOptimize (open.display.spectrumPath);
    }
}
} // namespace

BENCHMARK_CAPTURE (responseDisplayPaint, scale1_0, 1.0f)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (responseDisplayPaint, scale1_4, 1.4f)->Unit (benchmark::kMicrosecond);
BENCHMARK (responseDisplayRebuildSpectrumPath)->Unit (benchmark::kMicrosecond);
