#pragma once

#include "engine/BypassCrossfader.h"
#include "engine/CorrelationMeter.h"
#include "engine/CrossoverSplitter.h"
#include "engine/KestrovaSpectrumTap.h"
#include "engine/LinearRamp.h"
#include "engine/StereoWidener.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class TheKestrovaAudioProcessor : public juce::AudioProcessor
    , private juce::AudioProcessorParameter::Listener
{
public:
    TheKestrovaAudioProcessor();
    ~TheKestrovaAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    void reset() override;
    juce::AudioProcessorParameter* getBypassParameter() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // The width law: the low, mid and high widths in percent that the live
    // parameters ask for at the given output correlation. Reads only atomics,
    // so the editor may call it on the message thread.
    void computeEffectiveWidths (std::array<float, 3>& widths, float correlation) const;

    // Makes the waiting A/B set live; Bypass and Mono stay as they are.
    void toggleABSlot();

    void recallFactoryPreset (int index);
    int getCurrentFactoryPresetIndex();
    juce::String getPresetDisplayName();

    // The editor and the host-facing code work directly on these.
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameterTree;
    juce::ValueTree abSlotA;
    juce::ValueTree abSlotB;
    bool abActiveIsA = true;
    int gestureDepth = 0;
    KestrovaDSP::CrossoverSplitter splitterLeft;
    KestrovaDSP::CrossoverSplitter splitterRight;
    LinearRamp sideGainLow { 1.0f, 1.0f };
    LinearRamp sideGainMid { 1.0f, 1.0f };
    LinearRamp sideGainHigh { 1.0f, 1.0f };
    CorrelationMeter correlationMeter;
    KestrovaSpectrum::SpectrumTap spectrumTap;
    KestrovaDSP::BypassCrossfader bypassCrossfader;

    // The widest form of the engine that prepareToPlay may choose (tests and
    // benchmarks narrow it to compare the forms), and the one it chose.
    KestrovaDSP::StereoWidener::Form widestWidenerForm = KestrovaDSP::StereoWidener::Form::fourLane;
    KestrovaDSP::StereoWidener::Form widenerForm = KestrovaDSP::StereoWidener::Form::perSample;

    std::atomic<float>* rawWidthLow = nullptr;
    std::atomic<float>* rawWidthMid = nullptr;
    std::atomic<float>* rawWidthHigh = nullptr;
    std::atomic<float>* rawPerspective = nullptr;
    std::atomic<float>* rawIntegrity = nullptr;
    std::atomic<float>* rawMono = nullptr;
    std::atomic<float>* rawBypass = nullptr;
    std::atomic<float>* rawCrossoverLowMid = nullptr;
    std::atomic<float>* rawCrossoverMidHigh = nullptr;

    std::atomic<float> outputCorrelation { 1.0f };
    std::atomic<int> lastRecalledPreset { -1 };
    std::atomic<int> recallGeneration { 0 };
    std::atomic<int> stateGeneration { 1 };

private:
    // The whole block's work; the host's bypass, when it has one of its own, crossfades to
    // the input just as the Bypass parameter does.
    void processAudio (juce::AudioBuffer<float>& buffer, bool hostBypassed);

    // The side gains' targets from the width law at the given correlation.
    void setSideGainTargets (float correlation);

    // Bad input would poison the filters and the meter for good. This silences
    // the rest of the block from the bad sample of the chunk that held it (the
    // chunk's first `processed` samples were sane and processed; `remaining`
    // samples from `left` and `right` are left in the block) and starts again
    // as reset() leaves a processor, with every ramp settled where the current
    // parameters put it for a cleared meter. Out of line and marked as rarely
    // run, so that the block loop around it stays as lean as without it.
    [[gnu::cold, gnu::noinline]] void recoverFromBadInput (float* left, float* right, int processed, int remaining);

    // Splits, widens and meters one chunk of both channels in place; false when
    // the output is not finite, which leaves the filters and the chunk's output
    // unfit to keep.
    bool processChunk (float* left, float* right, int numSamples);
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TheKestrovaAudioProcessor)
};
