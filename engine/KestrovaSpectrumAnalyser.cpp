#include "engine/KestrovaSpectrumAnalyser.h"

#include "engine/SignalLimits.h"

#include <algorithm>
#include <cmath>

namespace KestrovaSpectrum
{
namespace
{
    constexpr float kFloorDb = -140.0f;

    // A level this close to the floor counts as having arrived there.
    constexpr float kSettledDb = -139.99f;

    constexpr double kAttackSeconds = 0.05;
    constexpr double kReleaseSeconds = 0.4;

    // The points run from 20 Hz to 20 kHz in equal ratios: r = 1000^(1/239).
    constexpr double kLowestPointHz = 20.0;
    constexpr double kPointRatio = 1.0293244793123102;
    constexpr double kHalfPointRatio = 1.014556296768351;

    constexpr int kChunkFrames = 8192;

    // One transform wants at most the newest fftSize frames; draining stops
    // once a full tap's worth has been taken so that a stalled display cannot
    // make one update unbounded.
    constexpr std::uint64_t kDrainLimit = SpectrumTap::kCapacity - 1;

    // Rates from here on use the larger transform so that the bins stay narrow
    // enough at the low end of the display.
    constexpr double kLargeTransformRate = 64000.0;

    // The tap holds the input as it came, bad samples included. One NaN, infinity
    // or absurdly large value in the transform would spoil every level for good
    // (a NaN level never falls back), so such a sample counts as silence.
    float saneOrSilent (float sample) { return KestrovaDSP::SignalLimits::isSane (sample) ? sample : 0.0f; }

    void copyFromRing (const float* ring, std::uint64_t firstFrame, float* destination, int numFrames)
    {
        const auto slot = static_cast<int> (firstFrame % SpectrumTap::kCapacity);
        const auto firstPiece = std::min (numFrames, SpectrumTap::kCapacity - slot);

        std::copy (ring + slot, ring + slot + firstPiece, destination);
        std::copy (ring, ring + (numFrames - firstPiece), destination + firstPiece);
    }
} // namespace

bool SpectrumAnalyser::update (SpectrumTap& tap, double newSampleRate, unsigned int epoch, double elapsedSeconds)
{
    if (newSampleRate <= 0.0)
        return release (elapsedSeconds);

    if (fftSize == 0 || newSampleRate != sampleRate)
    {
        plan (newSampleRate);
        resetTo (tap, epoch);
        return true;
    }

    if (! primed || epoch != lastEpoch)
    {
        resetTo (tap, epoch);
        return true;
    }

    const auto drained = drain (tap);

    if (drained == 0)
        return release (elapsedSeconds);

    std::fill (power.begin(), power.end(), 0.0f);
    accumulatePower (ringLeft);
    accumulatePower (ringRight);

    for (auto& p : power)
        p *= 0.5f;

    const auto dt = static_cast<double> (drained) / sampleRate;
    const auto attack = static_cast<float> (1.0 - std::exp (-dt / kAttackSeconds));
    const auto fall = static_cast<float> (1.0 - std::exp (-dt / kReleaseSeconds));

    for (size_t k = 0; k < points.size(); ++k)
    {
        const auto p = levelAt (points[k]);
        const auto db = std::max (kFloorDb, static_cast<float> (10.0 * std::log10 (std::max (1.0e-14, p))));
        auto& smoothed = smoothedDb[k];
        smoothed += (db - smoothed) * (smoothed < db ? attack : fall);
    }

    return true;
}

bool SpectrumAnalyser::release (double elapsedSeconds)
{
    const auto fraction = static_cast<float> (1.0 - std::exp (-elapsedSeconds / kReleaseSeconds));
    auto moved = false;

    for (auto& level : smoothedDb)
    {
        if (level > kSettledDb)
        {
            level += (kFloorDb - level) * fraction;
            moved = true;
        }
    }

    return moved;
}

void SpectrumAnalyser::plan (double newSampleRate)
{
    sampleRate = newSampleRate;
    fftOrder = newSampleRate < kLargeTransformRate ? 14 : 15;
    fftSize = 1 << fftOrder;
    fft = std::make_unique<juce::dsp::FFT> (fftOrder);

    // Periodic Hann: the window repeats with the transform length, so a sine on
    // a bin centre leaks into its two neighbours only.
    window.assign (static_cast<size_t> (fftSize), 0.0f);
    for (int i = 0; i < fftSize; ++i)
        window[(size_t) i] = 0.5f - 0.5f * static_cast<float> (std::cos (juce::MathConstants<double>::twoPi * i / fftSize));

    ringLeft.assign (static_cast<size_t> (fftSize), 0.0f);
    ringRight.assign (static_cast<size_t> (fftSize), 0.0f);
    fftData.assign (static_cast<size_t> (2 * fftSize), 0.0f);
    power.assign (static_cast<size_t> (fftSize / 2 + 1), 0.0f);
    scratchLeft.assign (kChunkFrames, 0.0f);
    scratchRight.assign (kChunkFrames, 0.0f);

    const auto binWidth = sampleRate / fftSize;
    for (int k = 0; k < kNumPoints; ++k)
    {
        const auto fc = kLowestPointHz * std::pow (kPointRatio, k);
        auto& bins = points[(size_t) k];
        bins.centre = static_cast<float> (fc / binWidth);
        bins.lo = static_cast<float> (fc / kHalfPointRatio / binWidth);
        bins.hi = static_cast<float> (fc * kHalfPointRatio / binWidth);
    }
}

void SpectrumAnalyser::resetTo (SpectrumTap& tap, std::uint32_t epoch)
{
    // Only this thread writes readCount, so jumping it to writeCount is safe
    // however far the audio thread has got.
    tap.readCount.store (tap.writeCount.load (std::memory_order_acquire), std::memory_order_release);
    std::fill (ringLeft.begin(), ringLeft.end(), 0.0f);
    std::fill (ringRight.begin(), ringRight.end(), 0.0f);
    ringPos = 0;
    smoothedDb.fill (kFloorDb);
    lastEpoch = epoch;
    primed = true;
}

std::uint64_t SpectrumAnalyser::drain (SpectrumTap& tap)
{
    std::uint64_t drained = 0;

    for (;;)
    {
        const auto read = tap.readCount.load (std::memory_order_relaxed);
        const auto available = tap.writeCount.load (std::memory_order_acquire) - read;

        if (available == 0)
            break;

        const auto chunk = static_cast<int> (std::min (available, static_cast<std::uint64_t> (kChunkFrames)));
        copyFromRing (tap.bufferLeft.get(), read, scratchLeft.data(), chunk);
        copyFromRing (tap.bufferRight.get(), read, scratchRight.data(), chunk);
        tap.readCount.store (read + static_cast<std::uint64_t> (chunk), std::memory_order_release);

        appendToRings (chunk);
        drained += static_cast<std::uint64_t> (chunk);

        if (drained > kDrainLimit)
            break;
    }

    return drained;
}

void SpectrumAnalyser::appendToRings (int numFrames)
{
    const auto kept = std::min (numFrames, fftSize);
    const auto first = numFrames - kept;

    for (int i = 0; i < kept; ++i)
    {
        ringLeft[(size_t) ringPos] = saneOrSilent (scratchLeft[(size_t) (first + i)]);
        ringRight[(size_t) ringPos] = saneOrSilent (scratchRight[(size_t) (first + i)]);
        ringPos = (ringPos + 1) % fftSize;
    }
}

void SpectrumAnalyser::accumulatePower (const std::vector<float>& ring)
{
    // Oldest sample first: ringPos is where the next one would go.
    const auto tail = static_cast<size_t> (fftSize - ringPos);
    const auto pos = static_cast<size_t> (ringPos);

    for (size_t i = 0; i < tail; ++i)
        fftData[i] = ring[pos + i] * window[i];

    for (size_t i = 0; i < pos; ++i)
        fftData[tail + i] = ring[i] * window[tail + i];

    std::fill (fftData.begin() + fftSize, fftData.end(), 0.0f);
    fft->performFrequencyOnlyForwardTransform (fftData.data(), true);

    // A full-scale sine on a bin centre has magnitude fftSize / 4 under the
    // Hann window, so this scale reads it as a power of 1 (0 dB).
    const auto scale = 4.0f / static_cast<float> (fftSize);
    for (size_t bin = 0; bin < power.size(); ++bin)
    {
        const auto magnitude = fftData[bin] * scale;
        power[bin] += magnitude * magnitude;
    }
}

double SpectrumAnalyser::levelAt (const PointBins& bins) const
{
    const auto nyquistBin = fftSize / 2;

    if (bins.centre > static_cast<float> (nyquistBin))
        return 0.0;

    const auto a = std::max (1, static_cast<int> (std::ceil (bins.lo)));
    const auto b = std::min (nyquistBin, static_cast<int> (std::floor (bins.hi)));

    if (b > a)
    {
        double sum = 0.0;
        for (int i = a; i <= b; ++i)
            sum += power[(size_t) i];

        return sum / (b - a + 1);
    }

    // A band narrower than a bin would otherwise jump between neighbouring
    // bins, so it is read between them; bin 0 holds DC and is never used.
    const auto x = std::max (1.0f, bins.centre);
    const auto i = std::min (nyquistBin - 1, static_cast<int> (x));
    const auto lower = power[(size_t) i];
    return lower + (power[(size_t) i + 1] - lower) * (x - static_cast<float> (i));
}
} // namespace KestrovaSpectrum
