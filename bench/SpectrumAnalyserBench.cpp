#include "engine/KestrovaSpectrumAnalyser.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using KestrovaSpectrum::SpectrumAnalyser;
using KestrovaSpectrum::SpectrumTap;

// The worst case for one timer tick of the display: the tap is full (about
// 2.7 s of noise at 48 kHz), so the update drains all of it and transforms.
void spectrumAnalyserFullBacklog (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;

    SpectrumTap tap;
    SpectrumAnalyser analyser;
    analyser.update (tap, sampleRate, 0, 1.0 / 30.0);

    std::vector<float> noise (SpectrumTap::kCapacity);
    juce::Random random (3);
    for (auto& sample : noise)
        sample = random.nextFloat() - 0.5f;

    for (auto _ : state)
    {
        state.PauseTiming();
        tap.push (noise.data(), noise.data(), SpectrumTap::kCapacity);
        state.ResumeTiming();

        benchmark::DoNotOptimize (analyser.update (tap, sampleRate, 0, 1.0 / 30.0));
    }
}
} // namespace

BENCHMARK (spectrumAnalyserFullBacklog)->Unit (benchmark::kMillisecond);
