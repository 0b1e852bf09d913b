#pragma once

#include "tools/RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

// What a host does with the plug-in's saved state and factory presets around a
// render: open a project, recall a preset, save the project afterwards.
namespace SessionState
{
// The index of the factory preset with exactly this name, or -1.
int findFactoryPreset (const juce::String& name);

// Every factory preset name, quoted, for a message that lists them.
juce::String listFactoryPresets();

// Restores the state file of the options, if any, as a host opening a project does, then
// recalls their preset, if any. Returns an error text when the file cannot be read; a state
// that the processor does not take is no error (a host would go on with the defaults) but
// adds a warning, since the processor itself stays silent about it.
juce::String open (juce::AudioProcessor& processor, const RenderOptions& options, juce::StringArray& warnings);

// Writes the processor's state to the options' output state file, if any. Returns an error text.
juce::String save (juce::AudioProcessor& processor, const RenderOptions& options);

// The name the editor's preset selector would show now.
juce::String presetDisplayName (juce::AudioProcessor& processor);
} // namespace SessionState
