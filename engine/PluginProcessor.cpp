#include "engine/PluginProcessor.h"

#include "engine/KestrovaParameters.h"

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

void TheKestrovaAudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void TheKestrovaAudioProcessor::setStateInformation (const void*, int) {}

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
