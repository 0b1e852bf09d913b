#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

// Reading and writing the WAV files that kestrova-render takes and makes. Both return an
// error text for the user (empty on success) instead of failing quietly.
namespace WavFile
{
struct Audio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// Accepts 16- or 24-bit PCM and 32-bit float, mono or stereo: what the plug-in's buses take.
juce::String read (const juce::File& file, Audio& result);

// Writes 32-bit float, so that the processor's output reaches the file unchanged.
juce::String writeFloat (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate);
} // namespace WavFile
