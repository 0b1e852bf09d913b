#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class TheKestrovaAudioProcessor : public juce::AudioProcessor,
                                  private juce::AudioProcessorParameter::Listener
{
public:
    TheKestrovaAudioProcessor();
    ~TheKestrovaAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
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
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TheKestrovaAudioProcessor)
};
