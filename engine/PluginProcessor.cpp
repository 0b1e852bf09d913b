#include "engine/PluginProcessor.h"

#include "engine/KestrovaParameters.h"
#include "engine/KestrovaPresets.h"
#include "engine/KestrovaStateReader.h"

TheKestrovaAudioProcessor::TheKestrovaAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameterTree (*this, &undoManager, "PARAMETERS", KestrovaParameters::createLayout())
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

void TheKestrovaAudioProcessor::prepareToPlay (double, int) {}

void TheKestrovaAudioProcessor::releaseResources() {}

void TheKestrovaAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

double TheKestrovaAudioProcessor::getTailLengthSeconds() const { return 0.0; }

bool TheKestrovaAudioProcessor::acceptsMidi() const { return false; }

bool TheKestrovaAudioProcessor::producesMidi() const { return false; }

bool TheKestrovaAudioProcessor::isMidiEffect() const { return false; }

void TheKestrovaAudioProcessor::reset() {}

juce::AudioProcessorParameter* TheKestrovaAudioProcessor::getBypassParameter() const
{
    return parameterTree.getParameter (KestrovaParameters::ID::bypass);
}

juce::AudioProcessorEditor* TheKestrovaAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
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

juce::String TheKestrovaAudioProcessor::getPresetDisplayName()
{
    for (const auto& preset : KestrovaPresets::kFactoryPresets)
        if (KestrovaPresets::matchesFactoryPreset (parameterTree, preset))
            return preset.name;

    const auto recalled = lastRecalledPreset.load();

    if (recallGeneration == stateGeneration && recalled >= 0)
        return juce::String (KestrovaPresets::kFactoryPresets[(size_t) recalled].name) + " *";

    return "Custom";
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
            undoManager.beginNewTransaction();

        ++gestureDepth;
        return;
    }

    gestureDepth = juce::jmax (0, gestureDepth - 1);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TheKestrovaAudioProcessor();
}
