#pragma once

#include "tools/OutputFile.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

// Writing the WAV files that kestrova-render makes (WavReader reads its inputs). Returns an
// error text for the user (empty on success) instead of failing quietly.
namespace WavFile
{
// Writes 32-bit float, so that the processor's output reaches the file unchanged.
juce::String writeFloat (const OutputFile& file, const juce::AudioBuffer<float>& samples, double sampleRate);
} // namespace WavFile
