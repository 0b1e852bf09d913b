#include "engine/PluginProcessor.h"
#include "support/ReferenceWidthEngine.h"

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

enum class Path
{
    fast, // the processor's own processBlock
    reference, // the plain per-sample processing the tests compare it with
};

// Stereo processBlock at 48 kHz in 512-sample blocks of noise. With `glide`
// both crossovers get new targets on every block, so they never stop gliding
// and their coefficients are recomputed every few samples.
void processBlock (benchmark::State& state, Path path, bool glide)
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

        if (path == Path::fast)
            processor.processBlock (buffer, midi);
        else
            ReferenceWidthEngine::processBlock (processor, buffer);

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    reportRealTimeFactor (state);
}
} // namespace

BENCHMARK_CAPTURE (processBlock, reference_defaults, Path::reference, false);
BENCHMARK_CAPTURE (processBlock, fast_defaults, Path::fast, false);
BENCHMARK_CAPTURE (processBlock, reference_glide, Path::reference, true);
BENCHMARK_CAPTURE (processBlock, fast_glide, Path::fast, true);
