#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Stereo material that shows the three bands at work: in each band one tone sits in the
// centre (the same in both channels) and one is wide (the channels a quarter cycle apart,
// so it is all width and no correlation). The wide tones swell in and out, so the output's
// correlation moves while it plays.
namespace DemoSignal
{
inline constexpr double kSampleRate = 48000.0;
inline constexpr double kSeconds = 6.0;

juce::AudioBuffer<float> generate (double sampleRate);
} // namespace DemoSignal
