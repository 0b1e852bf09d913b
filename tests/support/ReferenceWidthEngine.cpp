/*
 * Runs one block by first setting every ramp target (bypass mix, three side gains, both splitters'
 * crossovers), then walking the buffer in chunks no longer than the crossfader's dry buffers. Each
 * chunk is copied as dry, widened sample by sample, measured for correlation and crossfaded toward
 * the dry copy. The correlation stored at the end shapes the next block's widths.
 */
#include "support/ReferenceWidthEngine.h"

#include "engine/StereoWidener.h"

namespace ReferenceWidthEngine
{
namespace
{
    void crossfade (LinearRamp& mix, const float* dry, const float* dryOther, float* left, float* right, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // g is the dry share, and the ramp advances on every sample, even wet ones: with g =
            // 0.25, wet 0.8 and dry 0.4 give 0.8 × 0.75 + 0.4 × 0.25 = 0.7.
            const float g = mix.next();

            if (g <= 0.0f)
                continue;

            if (g >= 1.0f)
            {
                left[i] = dry[i];
                right[i] = dryOther[i];
                continue;
            }

            left[i] = left[i] * (1.0f - g) + dry[i] * g;
            right[i] = right[i] * (1.0f - g) + dryOther[i] * g;
        }
    }
} // namespace

void processBlock (TheKestrovaAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    if (buffer.getNumChannels() < 2)
        return;

    auto& crossfader = processor.bypassCrossfader;
    // A bypass value of 0.5 or more ramps toward fully dry.
    crossfader.mix.setTarget (processor.rawBypass->load() >= 0.5f ? 1.0f : 0.0f);

    std::array<float, 3> widths {};
    processor.computeEffectiveWidths (widths, processor.outputCorrelation.load());
    // Widths are percentages: 150 gives a side gain of 1.5.
    processor.sideGainLow.setTarget (widths[0] * 0.01f);
    processor.sideGainMid.setTarget (widths[1] * 0.01f);
    processor.sideGainHigh.setTarget (widths[2] * 0.01f);

    const float lowMidHz = processor.rawCrossoverLowMid->load();
    const float midHighHz = processor.rawCrossoverMidHigh->load();
    processor.splitterLeft.setTargets (lowMidHz, midHighHz);
    processor.splitterRight.setTargets (lowMidHz, midHighHz);

    // A 512-sample buffer with 200-sample dry buffers runs as chunks of 200, 200 and 112; empty
    // dry buffers leave the audio untouched.
    const int chunkLength = (int) crossfader.dryLeft.size();

    if (chunkLength == 0)
        return;

    for (int pos = 0; pos < buffer.getNumSamples(); pos += chunkLength)
    {
        const int len = juce::jmin (chunkLength, buffer.getNumSamples() - pos);
        auto* left = buffer.getWritePointer (0, pos);
        auto* right = buffer.getWritePointer (1, pos);

        std::copy (left, left + len, crossfader.dryLeft.begin());
        std::copy (right, right + len, crossfader.dryRight.begin());

        const KestrovaDSP::StereoWidener::Engine engine { processor.splitterLeft, processor.splitterRight, { &processor.sideGainLow, &processor.sideGainMid, &processor.sideGainHigh } };
        KestrovaDSP::StereoWidener::processPerSample (engine, left, right, len);

        // Correlation is measured on the widened signal, before the dry mix.
        processor.correlationMeter.accumulate (left, right, len);
        crossfade (crossfader.mix, crossfader.dryLeft.data(), crossfader.dryRight.data(), left, right, len);
    }

    processor.outputCorrelation.store ((float) processor.correlationMeter.finishBlock());
}
} // namespace ReferenceWidthEngine
