#pragma once

#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <memory>

// Drives a processor the way a host does: parameters through their normalised
// setters, audio in consecutive blocks of one buffer.
namespace ProcessorTestSupport
{
// A processor as the given format's client creates it.
inline std::unique_ptr<TheKestrovaAudioProcessor> makeProcessorFor (juce::AudioProcessor::WrapperType wrapperType)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (wrapperType);
    auto processor = std::make_unique<TheKestrovaAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

inline void setParameter (TheKestrovaAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// The six parameters of the width law, in real units.
struct WidthSetting
{
    float low, mid, high, perspective, integrity, mono;
};

// Qualified, so that a test may also use the global setParameter of ProcessorStateSnapshot.h.
inline void setWidths (TheKestrovaAudioProcessor& processor, const WidthSetting& setting)
{
    ProcessorTestSupport::setParameter (processor, "widthLow", setting.low);
    ProcessorTestSupport::setParameter (processor, "widthMid", setting.mid);
    ProcessorTestSupport::setParameter (processor, "widthHigh", setting.high);
    ProcessorTestSupport::setParameter (processor, "perspective", setting.perspective);
    ProcessorTestSupport::setParameter (processor, "integrity", setting.integrity);
    ProcessorTestSupport::setParameter (processor, "mono", setting.mono);
}

inline float parameterValue (TheKestrovaAudioProcessor& processor, const char* id)
{
    return processor.parameterTree.getRawParameterValue (id)->load();
}

// How many undo steps the history holds, once the tree has recorded the latest
// changes as its own timer would; counted by undoing every one of them.
inline int undoAllSteps (TheKestrovaAudioProcessor& processor)
{
    processor.parameterTree.copyState();
    int steps = 0;
    while (processor.undoManager.undo())
        ++steps;
    return steps;
}

// What the response display does when it opens: drop the backlog, then let
// every block through.
inline void enableSpectrumTap (TheKestrovaAudioProcessor& processor)
{
    auto& tap = processor.spectrumTap;
    tap.readCount.store (tap.writeCount.load());
    tap.enabled.store (true);
}

inline juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, juce::int64 seed, float level = 0.5f)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, (random.nextFloat() * 2.0f - 1.0f) * level);

    return buffer;
}

// Processes `buffer` in place in consecutive blocks of `blockSize` samples.
inline void processInBlocks (TheKestrovaAudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blockSize)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        processor.processBlock (block, midi);
    }
}

inline bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}
} // namespace ProcessorTestSupport
