#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;

// Seconds of audio processed per second of CPU time.
void reportRealTimeFactor (benchmark::State& state)
{
    state.counters["realTimeFactor"] = benchmark::Counter (kBlockSize / kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

void setParameter (TheKestrovaAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Stereo processBlock at 48 kHz in 512-sample blocks of noise. With `glide`
// both crossovers get new targets on every block, so they never stop gliding
// and their coefficients are recomputed every few samples.
void processBlock (benchmark::State& state, bool glide)
{
    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (kSampleRate, kBlockSize);

    juce::AudioBuffer<float> input (2, kBlockSize);
    juce::Random random (1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kBlockSize; ++i)
            input.setSample (channel, i, random.nextFloat() - 0.5f);

    juce::AudioBuffer<float> buffer (2, kBlockSize);
    juce::MidiBuffer midi;
    bool upper = false;

    for (auto _ : state)
    {
        if (glide)
        {
            upper = ! upper;
            setParameter (processor, "crossoverLowMid", upper ? 350.0f : 250.0f);
            setParameter (processor, "crossoverMidHigh", upper ? 3500.0f : 2500.0f);
        }

        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    reportRealTimeFactor (state);
}
} // namespace

BENCHMARK_CAPTURE (processBlock, defaults, false);
BENCHMARK_CAPTURE (processBlock, glide, true);
