#pragma once

#include "engine/PluginProcessor.h"

// The block processing written the plain way: each channel through its own
// splitter's processSample (StereoWidener::processPerSample), every ramp
// stepped per sample, the correlation sums and the crossfade as separate loops. It works on a processor's own
// members, so a processor driven by it and one driven by its processBlock can
// be compared bit for bit. (It leaves out the spectrum tap, which never
// changes the audio.)
namespace ReferenceWidthEngine
{
void processBlock (TheKestrovaAudioProcessor& processor, juce::AudioBuffer<float>& buffer);
} // namespace ReferenceWidthEngine
