#pragma once

#include "tools/Destination.h"
#include "tools/RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What a host does with the plug-in's saved state and factory presets around a
// render: open a project, recall a preset, save the project afterwards.
namespace SessionState
{
// Far above any saved state, which takes under a kilobyte.
inline constexpr juce::int64 kLargestStateFile = 1 << 20;

// The index of the factory preset with exactly this name, or -1.
int findFactoryPreset (const juce::String& name);

// Every factory preset name, quoted, for a message that lists them.
juce::String listFactoryPresets();

// Restores the state file of the options, if any, as a host opening a project does, then
// recalls their preset, if any. Returns an error text when the file cannot be read or is no
// regular file of a state's size (a device such as /dev/zero would never end); a state
// that the processor does not take is no error (a host would go on with the defaults) but
// adds a warning, since the processor itself stays silent about it.
juce::String open (juce::AudioProcessor& processor, const RenderOptions& options, juce::StringArray& warnings);

// Writes the processor's state to the file. Returns an error text.
juce::String save (juce::AudioProcessor& processor, Destination& file);

// The name the editor's preset selector would show now.
juce::String presetDisplayName (juce::AudioProcessor& processor);
} // namespace SessionState
