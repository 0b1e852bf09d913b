#include "tools/SessionState.h"

#include "engine/KestrovaPresets.h"
#include "engine/PluginProcessor.h"

namespace SessionState
{
namespace
{
    TheKestrovaAudioProcessor* asKestrova (juce::AudioProcessor& processor)
    {
        return dynamic_cast<TheKestrovaAudioProcessor*> (&processor);
    }
} // namespace

int findFactoryPreset (const juce::String& name)
{
    for (size_t i = 0; i < KestrovaPresets::kFactoryPresets.size(); ++i)
        if (name == KestrovaPresets::kFactoryPresets[i].name)
            return (int) i;

    return -1;
}

juce::String listFactoryPresets()
{
    juce::StringArray names;

    for (const auto& preset : KestrovaPresets::kFactoryPresets)
        names.add (juce::String (preset.name).quoted());

    return names.joinIntoString (", ");
}

juce::String open (juce::AudioProcessor& processor, const RenderOptions& options, juce::StringArray& warnings)
{
    auto* kestrova = asKestrova (processor);

    if (kestrova == nullptr)
        return "the plug-in's processor is not The Kestrova's";

    if (options.stateInFile != juce::File())
    {
        if (! options.stateInFile.existsAsFile())
            return "state file not found: " + options.stateInFile.getFullPathName();

        juce::MemoryBlock state;

        if (! options.stateInFile.loadFileAsData (state))
            return "cannot read state file: " + options.stateInFile.getFullPathName();

        // Every load that the processor takes counts up its state generation.
        const auto generation = kestrova->stateGeneration.load();
        processor.setStateInformation (state.getData(), (int) state.getSize());

        if (kestrova->stateGeneration == generation)
            warnings.add ("the state in " + options.stateInFile.getFullPathName() + " did not load; the processor keeps its defaults");
    }

    if (options.presetIndex >= 0)
        kestrova->recallFactoryPreset (options.presetIndex);

    return {};
}

juce::String save (juce::AudioProcessor& processor, const RenderOptions& options)
{
    if (options.stateOutFile == juce::File())
        return {};

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    if (! options.stateOutFile.replaceWithData (state.getData(), state.getSize()))
        return "cannot write state file: " + options.stateOutFile.getFullPathName();

    return {};
}

juce::String presetDisplayName (juce::AudioProcessor& processor)
{
    auto* kestrova = asKestrova (processor);
    return kestrova != nullptr ? kestrova->getPresetDisplayName() : juce::String();
}
} // namespace SessionState
