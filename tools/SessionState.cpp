/*
 * Carries a render's session state to and from the processor as a host would. open reads a state
 * file through readStateFile, hands it to setStateInformation, then recalls a factory preset; save
 * writes getStateInformation's bytes to a Destination. open and presetDisplayName reach The
 * Kestrova's own members through a dynamic_cast, so they act only on that processor, and the
 * preset helpers look names up in the factory preset table.
 */
#include "tools/SessionState.h"

#include "engine/KestrovaPresets.h"
#include "engine/PluginProcessor.h"

#include "tools/InputDescriptor.h"

#include <cerrno>
#include <cstring>

namespace SessionState
{
namespace
{
    TheKestrovaAudioProcessor* asKestrova (juce::AudioProcessor& processor)
    {
        // Yields nullptr for any other processor type.
        return dynamic_cast<TheKestrovaAudioProcessor*> (&processor);
    }

    juce::String cannotRead (const juce::String& path, const juce::String& reason)
    {
        return "cannot read state file: " + path + " (" + reason + ")";
    }

    juce::String readStateFile (const std::string& fileName, const juce::String& name, juce::MemoryBlock& state)
    {
        // Opened without waiting for a FIFO's writer: only a regular file is read.
        InputDescriptor input;

        // ENOENT gets its own message; any other error number is reported through strerror.
        if (const auto error = input.open (fileName, false); error != 0)
            return error == ENOENT ? "state file not found: " + name : cannotRead (name, std::strerror (error));

        // Being seekable is what stands for a regular file here.
        if (! input.canSeek())
            return "state file is not a regular file: " + name;

        const auto tooLarge = "state file is too large: " + name + " (over " + juce::String (kLargestStateFile >> 20)
                              + " MiB; a saved state takes under a kilobyte)";

        if (input.getLength() > kLargestStateFile)
            return tooLarge;

        // Bounded again while reading: the file may grow after it was measured.
        state.setSize ((size_t) kLargestStateFile + 1);
        // Asking for one byte more than the limit is how growth is seen: with the 1 MiB limit, up
        // to 1048577 bytes are read, and getting all of them means the file is over the limit.
        const auto got = input.read (state.getData(), kLargestStateFile + 1);

        if (got < 0)
            return cannotRead (name, input.getError());

        state.setSize ((size_t) got);
        return got > kLargestStateFile ? tooLarge : juce::String();
    }
} // namespace

int findFactoryPreset (const juce::String& name)
{
    // The comparison is exact, and the first matching index is returned.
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
        // Converted only for messages; the file itself is opened by its raw bytes.
        const auto name = juce::String::fromUTF8 (options.stateInName.data(), (int) options.stateInName.size());
        juce::MemoryBlock state;

        if (const auto error = readStateFile (options.stateInName, name, state); error.isNotEmpty())
            return error;

        // Every load that the processor takes counts up its state generation.
        const auto generation = kestrova->stateGeneration.load();
        processor.setStateInformation (state.getData(), (int) state.getSize());

        // An unchanged generation means the processor refused the data.
        if (kestrova->stateGeneration == generation)
            warnings.add ("the state in " + name + " did not load; the processor keeps its defaults");
    }

    // Recalled after the state is restored, so the preset is applied on top of it.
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
