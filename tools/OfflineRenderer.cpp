/*
 * Owns a processor made by the plug-in factory, gives it the same channel set on one input and one
 * output bus, prepares it, then runs it block by block on a view into a caller's buffer. Two
 * queries read values the processor publishes when it is the engine's own type, and give fixed
 * answers for any other processor.
 */
#include "tools/OfflineRenderer.h"

#include "engine/PluginProcessor.h"

// The plug-in factory every format's client calls.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
const TheKestrovaAudioProcessor* asKestrova (const std::unique_ptr<juce::AudioProcessor>& processor)
{
    return dynamic_cast<const TheKestrovaAudioProcessor*> (processor.get());
}
} // namespace

OfflineRenderer::OfflineRenderer()
    : processor (createPluginFilter())
{
}

juce::String OfflineRenderer::prepare (int numChannels, double sampleRate, int maxBlockSize)
{
    // For 1 channel this is mono and for 2 stereo; a layout the processor refuses ends preparation
    // with an error.
    const auto channels = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    if (! processor->setBusesLayout (layout))
        return "the processor refuses a " + juce::String (numChannels) + "-channel layout";

    // Rendering to a file is offline work, as a host's bounce or freewheel is.
    processor->setNonRealtime (true);
    processor->setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
    processor->prepareToPlay (sampleRate, maxBlockSize);
    return {};
}

void OfflineRenderer::processBlock (juce::AudioBuffer<float>& buffer, int start, int length)
{
    // Each block gets an empty MIDI buffer.
    juce::MidiBuffer midi;
    // Refers to the caller's channel data from start on without copying, so processing writes
    // straight into the caller's buffer.
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);

    // Held during the block, as a host holds it, so that work done under the same lock does not
    // run in the middle of processing.
    const juce::ScopedLock lock (processor->getCallbackLock());
    processor->processBlock (block, midi);
}

float OfflineRenderer::getOutputCorrelation() const
{
    if (auto* kestrova = asKestrova (processor))
        return kestrova->outputCorrelation.load();

    // A processor of any other type reports full correlation.
    return 1.0f;
}

bool OfflineRenderer::isSpectrumDrained() const
{
    if (auto* kestrova = asKestrova (processor))
    {
        const auto& tap = kestrova->spectrumTap;
        return tap.enabled.load() && tap.readCount.load() == tap.writeCount.load();
    }

    return false;
}
