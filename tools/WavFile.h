#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

// Reading the WAV files that kestrova-render takes. Returns an error text for the user
// (empty on success) instead of failing quietly.
namespace WavFile
{
struct Audio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

// Accepts 16- or 24-bit PCM and 32-bit float, mono or stereo: what the plug-in's buses take.
// Every frame of the first data chunk that the file holds is read, and a warning tells what
// the file's header gets wrong: a file that ends before its data chunk does is read as far
// as it goes (the frames it holds are sound, and padding the rest with silence would pass a
// damaged copy off as a whole one); a data chunk whose size was never filled in is read to
// the end of the file; a RIFF size that ends too early is read past; later data chunks are
// ignored.
juce::String read (const juce::File& file, Audio& result, juce::StringArray& warnings);
} // namespace WavFile
