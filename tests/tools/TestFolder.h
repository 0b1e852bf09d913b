#pragma once

#include <juce_core/juce_core.h>

// A folder of the test's own under the build's test output, emptied first.
juce::File freshTestFolder (const juce::String& name);

// The names of the hidden temporary files in the folder that an output left behind.
juce::StringArray temporaryFilesIn (const juce::File& folder);

// Writes the bytes to a new file, or replaces it.
void writeBytes (const juce::File& file, const std::string& bytes);

std::string readBytes (const juce::File& file);
