#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// One parameter value given on the command line, in the parameter's real units.
struct ParameterSetting
{
    juce::String id;
    float value = 0.0f;

    // Reads "id=value" against the plug-in's parameter table. Returns an error text, or an
    // empty string on success; a value outside the parameter's range is clamped into it and
    // a warning is added.
    static juce::String parse (const juce::String& text, ParameterSetting& result, juce::StringArray& warnings);

    // Sets each value the way a host automates a parameter: through the parameter's
    // normalised setter, so the processor sees exactly what a host would send.
    static void applyAll (juce::AudioProcessor& processor, const std::vector<ParameterSetting>& settings);

    // The value the processor now holds for this setting, as the host displays it.
    juce::String describeCurrentValue (juce::AudioProcessor& processor) const;
};
