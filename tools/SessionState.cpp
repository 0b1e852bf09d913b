#include "tools/SessionState.h"

#include "engine/KestrovaPresets.h"
#include "engine/PluginProcessor.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace SessionState
{
namespace
{
    TheKestrovaAudioProcessor* asKestrova (juce::AudioProcessor& processor)
    {
        return dynamic_cast<TheKestrovaAudioProcessor*> (&processor);
    }

    juce::String cannotRead (const juce::String& path, const juce::String& reason)
    {
        return "cannot read state file: " + path + " (" + reason + ")";
    }

    juce::String readStateFile (const juce::File& file, juce::MemoryBlock& state)
    {
        const auto path = file.getFullPathName();
        struct stat info;

        if (stat (path.toRawUTF8(), &info) != 0)
            return errno == ENOENT ? "state file not found: " + path : cannotRead (path, std::strerror (errno));

        if (! S_ISREG (info.st_mode))
            return "state file is not a regular file: " + path;

        const auto tooLarge = "state file is too large: " + path + " (over " + juce::String (kLargestStateFile >> 20)
                              + " MiB; a saved state takes under a kilobyte)";

        if (info.st_size > kLargestStateFile)
            return tooLarge;

        juce::FileInputStream stream (file);

        if (! stream.openedOk())
            return cannotRead (path, stream.getStatus().getErrorMessage());

        // Bounded again while reading: the file may grow after it was measured.
        stream.readIntoMemoryBlock (state, kLargestStateFile + 1);

        if (stream.getStatus().failed())
            return cannotRead (path, stream.getStatus().getErrorMessage());

        return (juce::int64) state.getSize() > kLargestStateFile ? tooLarge : juce::String();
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

    if (! options.stateInName.empty())
    {
        const auto stateInFile = RenderOptions::fileFor (options.stateInName);
        juce::MemoryBlock state;

        if (const auto error = readStateFile (stateInFile, state); error.isNotEmpty())
            return error;

        // Every load that the processor takes counts up its state generation.
        const auto generation = kestrova->stateGeneration.load();
        processor.setStateInformation (state.getData(), (int) state.getSize());

        if (kestrova->stateGeneration == generation)
            warnings.add ("the state in " + stateInFile.getFullPathName() + " did not load; the processor keeps its defaults");
    }

    if (options.presetIndex >= 0)
        kestrova->recallFactoryPreset (options.presetIndex);

    return {};
}

juce::String save (juce::AudioProcessor& processor, Destination& file)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return file.write (state.getData(), state.getSize());
}

juce::String presetDisplayName (juce::AudioProcessor& processor)
{
    auto* kestrova = asKestrova (processor);
    return kestrova != nullptr ? kestrova->getPresetDisplayName() : juce::String();
}
} // namespace SessionState
