#include "engine/PluginProcessor.h"
#include "engine/SignalLimits.h"
#include "support/ReferenceWidthEngine.h"
#include "support/WidenerForms.h"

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

using WidenerForms::Form;

// Whether this CPU runs the form; marks the benchmark skipped when it does not.
bool runsHere (benchmark::State& state, Form form)
{
    if (WidenerForms::runsHere (form))
        return true;

    state.SkipWithError ("this CPU does not run this form");
    return false;
}

// White noise from -amplitude / 2 to amplitude / 2 in both channels.
void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float amplitude = 1.0f)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, (random.nextFloat() - 0.5f) * amplitude);
}

// The processor's own processBlock in one form of the engine, or the plain
// per-sample processing the tests compare it with.
struct Path
{
    bool reference;
    Form form;
};

constexpr Path kReference { true, Form::perSample };

constexpr Path processorIn (Form form) { return { false, form }; }

// Stereo processBlock at 48 kHz in 512-sample blocks of noise. With `glide`
// both crossovers get new targets on every block, so they never stop gliding
// and their coefficients are recomputed every few samples.
void processBlock (benchmark::State& state, Path path, bool glide)
{
    if (! runsHere (state, path.form))
        return;

    TheKestrovaAudioProcessor processor;
    processor.widestWidenerForm = path.form;
    processor.prepareToPlay (kSampleRate, kBlockSize);

    juce::AudioBuffer<float> input (2, kBlockSize);
    juce::Random random (1);
    fillWithNoise (input, random);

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

        if (path.reference)
            ReferenceWidthEngine::processBlock (processor, buffer);
        else
            processor.processBlock (buffer, midi);

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    reportRealTimeFactor (state);
}

// The tests that processBlock makes on every chunk to catch bad input, alone:
// each input sample against the limit, and the output's correlation sums.
void chunkCheck (benchmark::State& state)
{
    juce::AudioBuffer<float> buffer (2, kBlockSize);
    juce::Random random (3);
    fillWithNoise (buffer, random);

    const auto sums = CorrelationMeter::sumProducts (buffer.getReadPointer (0), buffer.getReadPointer (1), kBlockSize);

    for (auto _ : state)
    {
        // Read afresh every time, as after a chunk's processing.
        benchmark::ClobberMemory();
        const bool sane = KestrovaDSP::SignalLimits::saneLength (buffer.getReadPointer (0), buffer.getReadPointer (1), kBlockSize) == kBlockSize
                          && sums.areFinite();
        benchmark::DoNotOptimize (sane);
    }
}

// The tail after a loud passage: blocks of noise at `level`, 0 for silence. The
// filters' memory of the loud second decays towards the subnormal range, and
// noise at 1e-30 keeps intermediate float results there; without flush-to-zero
// either may run much slower than ordinary audio.
void processTail (benchmark::State& state, Form form, float level)
{
    if (! runsHere (state, form))
        return;

    TheKestrovaAudioProcessor processor;
    processor.widestWidenerForm = form;
    processor.prepareToPlay (kSampleRate, kBlockSize);

    juce::Random random (2);
    juce::AudioBuffer<float> buffer (2, kBlockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < (int) kSampleRate / kBlockSize; ++block)
    {
        fillWithNoise (buffer, random);
        processor.processBlock (buffer, midi);
    }

    fillWithNoise (buffer, random, level);
    const auto input = buffer;

    for (auto _ : state)
    {
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    reportRealTimeFactor (state);
}
} // namespace

BENCHMARK_CAPTURE (processBlock, reference_defaults, kReference, false);
BENCHMARK_CAPTURE (processBlock, perSample_defaults, processorIn (Form::perSample), false);
BENCHMARK_CAPTURE (processBlock, twoLane_defaults, processorIn (Form::twoLane), false);
BENCHMARK_CAPTURE (processBlock, fourLane_defaults, processorIn (Form::fourLane), false);
BENCHMARK_CAPTURE (processBlock, reference_glide, kReference, true);
BENCHMARK_CAPTURE (processBlock, perSample_glide, processorIn (Form::perSample), true);
BENCHMARK_CAPTURE (processBlock, twoLane_glide, processorIn (Form::twoLane), true);
BENCHMARK_CAPTURE (processBlock, fourLane_glide, processorIn (Form::fourLane), true);
BENCHMARK (chunkCheck);
BENCHMARK_CAPTURE (processTail, perSample_silence, Form::perSample, 0.0f);
BENCHMARK_CAPTURE (processTail, perSample_tiny, Form::perSample, 1.0e-30f);
BENCHMARK_CAPTURE (processTail, twoLane_silence, Form::twoLane, 0.0f);
BENCHMARK_CAPTURE (processTail, twoLane_tiny, Form::twoLane, 1.0e-30f);
BENCHMARK_CAPTURE (processTail, fourLane_silence, Form::fourLane, 0.0f);
BENCHMARK_CAPTURE (processTail, fourLane_tiny, Form::fourLane, 1.0e-30f);
