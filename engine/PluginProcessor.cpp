#include "engine/PluginProcessor.h"

#include "engine/KestrovaParameters.h"
#include "engine/KestrovaPresets.h"
#include "engine/KestrovaStateReader.h"
#include "engine/SignalLimits.h"
#include "engine/StereoWidener.h"

#include <algorithm>
#include <cmath>

TheKestrovaAudioProcessor::TheKestrovaAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameterTree (*this, &undoManager, "PARAMETERS", KestrovaParameters::createLayout())
{
    namespace ID = KestrovaParameters::ID;
    rawWidthLow = parameterTree.getRawParameterValue (ID::widthLow);
    rawWidthMid = parameterTree.getRawParameterValue (ID::widthMid);
    rawWidthHigh = parameterTree.getRawParameterValue (ID::widthHigh);
    rawPerspective = parameterTree.getRawParameterValue (ID::perspective);
    rawIntegrity = parameterTree.getRawParameterValue (ID::integrity);
    rawMono = parameterTree.getRawParameterValue (ID::mono);
    rawBypass = parameterTree.getRawParameterValue (ID::bypass);
    rawCrossoverLowMid = parameterTree.getRawParameterValue (ID::crossoverLowMid);
    rawCrossoverMidHigh = parameterTree.getRawParameterValue (ID::crossoverMidHigh);

    for (auto* parameter : getParameters())
        parameter->addListener (this);

    abSlotA = parameterTree.copyState();
    abSlotB = abSlotA.createCopy();
}

TheKestrovaAudioProcessor::~TheKestrovaAudioProcessor()
{
    for (auto* parameter : getParameters())
        parameter->removeListener (this);
}

const juce::String TheKestrovaAudioProcessor::getName() const { return "The Kestrova"; }

namespace
{
// Every target change (side gains, bypass mix, crossover glide) takes 15 ms.
constexpr double kRampSeconds = 0.015;

int rampStepsFor (double sampleRate)
{
    return sampleRate > 0.0 ? (int) (kRampSeconds * sampleRate) : 0;
}

float mixFor (float rawBypass)
{
    return rawBypass >= 0.5f ? 1.0f : 0.0f;
}

// The output of the chunk that held bad input: the output of the sane input
// before it (`processed` samples from the chunk's start) is clean and stays, up
// to any sample that the processing did not keep finite; from there to the end
// of the block (`remaining` samples from the chunk's start) the output is
// silence. The drop-out's edges are steps no larger than the signal's own
// samples, never a burst of garbage.
void silenceFromFirstBadSample (float* left, float* right, int processed, int remaining)
{
    int first = 0;

    while (first < processed && std::isfinite (left[first]) && std::isfinite (right[first]))
        ++first;

    std::fill (left + first, left + remaining, 0.0f);
    std::fill (right + first, right + remaining, 0.0f);
}
} // namespace

void TheKestrovaAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const int n = rampStepsFor (sampleRate);

    // Once here rather than per block: the CPU does not change while playing.
    widenerForm = KestrovaDSP::StereoWidener::choose (widestWidenerForm, KestrovaDSP::StereoWidener::cpuHasAvx2());

    // The crossovers stay at the frequencies they were heading for: the first
    // block glides them to the parameters, as after a state load.
    splitterLeft.prepare (sampleRate, n);
    splitterRight.prepare (sampleRate, n);

    sideGainLow.prepare (n);
    sideGainMid.prepare (n);
    sideGainHigh.prepare (n);

    correlationMeter.sampleRate = sampleRate;
    correlationMeter.clear();

    // A new epoch makes the analyser drop what the tap holds from before.
    spectrumTap.sampleRate.store (sampleRate, std::memory_order_release);
    spectrumTap.epoch.fetch_add (1, std::memory_order_release);

    const float bypass = rawBypass->load();
    bypassCrossfader.prepare (maximumExpectedSamplesPerBlock, n, mixFor (bypass));

    outputCorrelation.store (1.0f, std::memory_order_release);

    std::array<float, 3> widths {};
    computeEffectiveWidths (widths, 1.0f);
    sideGainLow.snapTo (widths[0] * 0.01f);
    sideGainMid.snapTo (widths[1] * 0.01f);
    sideGainHigh.snapTo (widths[2] * 0.01f);
}

void TheKestrovaAudioProcessor::releaseResources() {}

void TheKestrovaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processAudio (buffer, false);
}

// A client calls this while its host bypasses only when it finds no bypass parameter (the
// LV2 one, see getBypassParameter). Everything keeps running as under the
// Bypass switch, so the display still shows the input, the meter still measures the
// processed signal, and ending the host's bypass crossfades back without a filter restart.
void TheKestrovaAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processAudio (buffer, true);
}

void TheKestrovaAudioProcessor::processAudio (juce::AudioBuffer<float>& buffer, bool hostBypassed)
{
    juce::ScopedNoDenormals noDenormals;

    const int numChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();

    for (int channel = getTotalNumInputChannels(); channel < juce::jmin (getTotalNumOutputChannels(), numChannels); ++channel)
        buffer.clear (channel, 0, numSamples);

    if (numChannels == 0)
        return;

    // The display shows the input, so the tap takes the block before any processing.
    if (numSamples > 0 && spectrumTap.enabled.load (std::memory_order_acquire))
        spectrumTap.push (buffer.getReadPointer (0), buffer.getReadPointer (numChannels > 1 ? 1 : 0), numSamples);

    // A mono signal leaves the plug-in unchanged.
    if (numChannels < 2)
        return;

    bypassCrossfader.mix.setTarget (hostBypassed ? 1.0f : mixFor (rawBypass->load()));

    setSideGainTargets (outputCorrelation.load (std::memory_order_acquire));

    const float lowMidHz = rawCrossoverLowMid->load();
    const float midHighHz = rawCrossoverMidHigh->load();
    splitterLeft.setTargets (lowMidHz, midHighHz);
    splitterRight.setTargets (lowMidHz, midHighHz);

    const int chunkLength = bypassCrossfader.getChunkLength();

    if (chunkLength == 0)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int pos = 0; pos < numSamples; pos += chunkLength)
    {
        const int len = juce::jmin (chunkLength, numSamples - pos);

        // Only the sane input before the first bad sample is processed, so
        // that the filters never take in what is not audio.
        const int saneLength = KestrovaDSP::SignalLimits::saneLength (left + pos, right + pos, len);

        if (bypassCrossfader.needsDry())
            bypassCrossfader.storeDry (left + pos, right + pos, saneLength);

        const bool finite = processChunk (left + pos, right + pos, saneLength);
        bypassCrossfader.apply (left + pos, right + pos, saneLength);

        if (saneLength < len || ! finite)
        {
            recoverFromBadInput (left + pos, right + pos, saneLength, numSamples - pos);
            return;
        }
    }

    outputCorrelation.store ((float) correlationMeter.finishBlock(), std::memory_order_release);
}

void TheKestrovaAudioProcessor::setSideGainTargets (float correlation)
{
    std::array<float, 3> widths {};
    computeEffectiveWidths (widths, correlation);
    sideGainLow.setTarget (widths[0] * 0.01f);
    sideGainMid.setTarget (widths[1] * 0.01f);
    sideGainHigh.setTarget (widths[2] * 0.01f);
}

void TheKestrovaAudioProcessor::recoverFromBadInput (float* left, float* right, int processed, int remaining)
{
    silenceFromFirstBadSample (left, right, processed, remaining);

    // The meter's reading of the poisoned output goes with it, so Integrity
    // sees the correlation of 1 that reset() publishes; the crossover and
    // bypass targets were set from the parameters at the start of this block.
    setSideGainTargets (1.0f);
    reset();
}

bool TheKestrovaAudioProcessor::processChunk (float* left, float* right, int numSamples)
{
    const KestrovaDSP::StereoWidener::Engine engine { splitterLeft, splitterRight, { &sideGainLow, &sideGainMid, &sideGainHigh } };
    const auto sums = KestrovaDSP::StereoWidener::process (widenerForm, engine, left, right, numSamples);

    // Sane input keeps every value of the processing finite, however hot it is.
    // Anything else that made it fail (no usable sample rate, say) shows in
    // the output's sums, checked once per chunk.
    if (! sums.areFinite())
        return false;

    correlationMeter.addChunkSums (sums, numSamples);
    return true;
}

double TheKestrovaAudioProcessor::getTailLengthSeconds() const { return 0.0; }

bool TheKestrovaAudioProcessor::acceptsMidi() const { return false; }

bool TheKestrovaAudioProcessor::producesMidi() const { return false; }

bool TheKestrovaAudioProcessor::isMidiEffect() const { return false; }

void TheKestrovaAudioProcessor::reset()
{
    splitterLeft.reset();
    splitterRight.reset();

    sideGainLow.snap();
    sideGainMid.snap();
    sideGainHigh.snap();

    correlationMeter.clear();
    bypassCrossfader.mix.snap();
    outputCorrelation.store (1.0f, std::memory_order_release);
    spectrumTap.epoch.fetch_add (1, std::memory_order_release);
}

void TheKestrovaAudioProcessor::computeEffectiveWidths (std::array<float, 3>& widths, float correlation) const
{
    if (rawMono->load() >= 0.5f)
    {
        widths.fill (0.0f);
        return;
    }

    const float p = rawPerspective->load() * 0.01f;
    const float i = rawIntegrity->load() * 0.01f;

    // How far the output's correlation has fallen: 0 when fully correlated,
    // 1 when the channels are opposite.
    const float r = juce::jmax (juce::jmin ((1.0f - correlation) * 0.5f, 1.0f), 0.0f);

    // Widening is capped at 300 % and pulled back towards 100 % by Integrity.
    constexpr float kMaximumWidth = 300.0f;
    constexpr float kUnchangedWidth = 100.0f;
    const std::array<float, 3> bandWidths { rawWidthLow->load(), rawWidthMid->load(), rawWidthHigh->load() };

    for (size_t band = 0; band < 3; ++band)
    {
        float e = bandWidths[band] * p;

        if (e < 0.0f)
        {
            widths[band] = 0.0f;
            continue;
        }

        e = juce::jmin (e, kMaximumWidth);

        if (e > kUnchangedWidth)
            e = e - ((e - kUnchangedWidth) * r) * i;

        widths[band] = e;
    }
}

juce::AudioProcessorParameter* TheKestrovaAudioProcessor::getBypassParameter() const
{
    // The LV2 client writes the host's bypass parameter from the lv2:enabled port before
    // every block, which would undo the Bypass switch, a patch:Set of "bypass" and its
    // automation at once. With none reported it leaves the parameter to the user and calls
    // processBlockBypassed while the host bypasses.
    if (wrapperType == wrapperType_LV2)
        return nullptr;

    return parameterTree.getParameter (KestrovaParameters::ID::bypass);
}

bool TheKestrovaAudioProcessor::hasEditor() const { return true; }

int TheKestrovaAudioProcessor::getNumPrograms() { return 1; }

int TheKestrovaAudioProcessor::getCurrentProgram() { return 0; }

void TheKestrovaAudioProcessor::setCurrentProgram (int) {}

const juce::String TheKestrovaAudioProcessor::getProgramName (int) { return {}; }

void TheKestrovaAudioProcessor::changeProgramName (int, const juce::String&) {}

namespace
{
const juce::Identifier hostStateType { "KestrovaHostState" };
const juce::Identifier schemaVersionProperty { "schemaVersion" };
const juce::Identifier activeSlotProperty { "activeSlot" };
const juce::Identifier slotAType { "ABSlotA" };
const juce::Identifier slotBType { "ABSlotB" };

juce::ValueTree makeSlot (const juce::Identifier& type, const juce::ValueTree& settings)
{
    juce::ValueTree slot { type };
    slot.appendChild (settings.createCopy(), nullptr);
    return slot;
}

// The stored settings of a slot element, or a copy of the fallback when it is missing or empty.
juce::ValueTree storedSettings (const juce::ValueTree& slot, const juce::ValueTree& fallback)
{
    return (slot.getNumChildren() > 0 ? slot.getChild (0) : fallback).createCopy();
}
} // namespace

void TheKestrovaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto live = parameterTree.copyState();

    juce::ValueTree root { hostStateType };
    root.setProperty (schemaVersionProperty, 1, nullptr);
    root.setProperty (activeSlotProperty, abActiveIsA ? "A" : "B", nullptr);
    root.appendChild (makeSlot (slotAType, abActiveIsA ? live : abSlotA), nullptr);
    root.appendChild (makeSlot (slotBType, abActiveIsA ? abSlotB : live), nullptr);

    destData.reset();

    if (const auto xml = root.createXml())
        copyXmlToBinary (*xml, destData);
}

void TheKestrovaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = KestrovaStateReader::readXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr)
        return;

    const auto& tag = xml->getTagName();

    if (tag.equalsIgnoreCase (parameterTree.state.getType().toString()))
    {
        parameterTree.replaceState (juce::ValueTree::fromXml (*xml));
        abSlotA = parameterTree.copyState();
        abSlotB = abSlotA.createCopy();
        abActiveIsA = true;
    }
    else if (tag.equalsIgnoreCase (hostStateType.toString()))
    {
        const auto root = juce::ValueTree::fromXml (*xml);
        const auto slotBIsLive = root.getProperty (activeSlotProperty, "A").toString() == "B";

        // A slot that the document lacks keeps the settings live before the load.
        const auto before = parameterTree.copyState();
        abSlotA = storedSettings (root.getChildWithName (slotAType), before);
        abSlotB = storedSettings (root.getChildWithName (slotBType), before);
        abActiveIsA = ! slotBIsLive;
        parameterTree.replaceState ((abActiveIsA ? abSlotA : abSlotB).createCopy());
    }
    else
    {
        return;
    }

    ++stateGeneration;
}

void TheKestrovaAudioProcessor::toggleABSlot()
{
    struct Kept
    {
        juce::AudioProcessorParameter* parameter;
        float normalisedValue;
    };

    std::vector<Kept> kept;

    for (const auto* id : { KestrovaParameters::ID::bypass, KestrovaParameters::ID::mono })
        if (auto* parameter = parameterTree.getParameter (id))
            kept.push_back ({ parameter, parameter->getValue() });

    if (abActiveIsA)
    {
        abSlotA = parameterTree.copyState();
        parameterTree.replaceState (abSlotB);
    }
    else
    {
        abSlotB = parameterTree.copyState();
        parameterTree.replaceState (abSlotA);
    }

    abActiveIsA = ! abActiveIsA;

    for (const auto& k : kept)
        k.parameter->setValueNotifyingHost (k.normalisedValue);

    // Writes the restored Bypass and Mono into the tree now, before the history
    // is cleared, so that those writes leave no undo step behind.
    parameterTree.copyState();
    undoManager.clearUndoHistory();
    ++stateGeneration;
}

void TheKestrovaAudioProcessor::recallFactoryPreset (int index)
{
    if ((unsigned int) index >= KestrovaPresets::kFactoryPresets.size())
        return;

    std::array<juce::RangedAudioParameter*, KestrovaPresets::kPresetParameterIDs.size()> parameters {};

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        parameters[i] = parameterTree.getParameter (KestrovaPresets::kPresetParameterIDs[i]);

        if (parameters[i] == nullptr)
            return;
    }

    const auto& preset = KestrovaPresets::kFactoryPresets[(size_t) index];
    undoManager.beginNewTransaction (juce::String ("Preset: ") + preset.name);

    // Open gestures make the seven changes one undo step.
    for (auto* parameter : parameters)
        parameter->beginChangeGesture();

    for (size_t i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost (parameters[i]->convertTo0to1 (preset.values[i]));

    // The tree takes the new values now, inside the open transaction, rather
    // than at its next periodic update.
    parameterTree.copyState();

    for (auto* parameter : parameters)
        parameter->endChangeGesture();

    recallGeneration = stateGeneration.load();
    lastRecalledPreset = index;
}

int TheKestrovaAudioProcessor::getCurrentFactoryPresetIndex()
{
    for (size_t i = 0; i < KestrovaPresets::kFactoryPresets.size(); ++i)
        if (KestrovaPresets::matchesFactoryPreset (parameterTree, KestrovaPresets::kFactoryPresets[i]))
            return (int) i;

    return recallGeneration == stateGeneration ? lastRecalledPreset.load() : -1;
}

namespace
{
// Every name the preset selector can show, made once: the window asks for the
// name on each of its ticks, and copying a string that exists touches no heap.
struct PresetDisplayNames
{
    PresetDisplayNames()
    {
        for (size_t i = 0; i < KestrovaPresets::kFactoryPresets.size(); ++i)
        {
            plain[i] = KestrovaPresets::kFactoryPresets[i].name;
            edited[i] = plain[i] + " *";
        }
    }

    std::array<juce::String, KestrovaPresets::kFactoryPresets.size()> plain;
    std::array<juce::String, KestrovaPresets::kFactoryPresets.size()> edited;
    const juce::String custom { "Custom" };
};

const PresetDisplayNames& presetDisplayNames()
{
    static const PresetDisplayNames names;
    return names;
}
} // namespace

juce::String TheKestrovaAudioProcessor::getPresetDisplayName()
{
    const auto& names = presetDisplayNames();

    for (size_t i = 0; i < KestrovaPresets::kFactoryPresets.size(); ++i)
        if (KestrovaPresets::matchesFactoryPreset (parameterTree, KestrovaPresets::kFactoryPresets[i]))
            return names.plain[i];

    const auto recalled = lastRecalledPreset.load();

    if (recallGeneration == stateGeneration && recalled >= 0)
        return names.edited[(size_t) recalled];

    return names.custom;
}

bool TheKestrovaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void TheKestrovaAudioProcessor::parameterValueChanged (int, float) {}

void TheKestrovaAudioProcessor::parameterGestureChanged (int, bool gestureIsStarting)
{
    if (gestureIsStarting)
    {
        if (gestureDepth == 0)
        {
            // The tree takes parameter changes, and the undo manager records them,
            // only when it is flushed, which its timer may not have done yet: flush
            // first, so the changes of the gesture before stay in their own step.
            parameterTree.copyState();
            undoManager.beginNewTransaction();
        }

        ++gestureDepth;
        return;
    }

    gestureDepth = juce::jmax (0, gestureDepth - 1);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TheKestrovaAudioProcessor();
}
