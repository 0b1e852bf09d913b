#pragma once

#include "engine/KestrovaParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The five built-in presets. They set the seven continuous parameters and
// leave Mono and Bypass to the user, so that browsing never mutes or bypasses.
namespace KestrovaPresets
{
inline constexpr std::array<const char*, 7> kPresetParameterIDs {
    KestrovaParameters::ID::widthLow,
    KestrovaParameters::ID::widthMid,
    KestrovaParameters::ID::widthHigh,
    KestrovaParameters::ID::perspective,
    KestrovaParameters::ID::integrity,
    KestrovaParameters::ID::crossoverLowMid,
    KestrovaParameters::ID::crossoverMidHigh,
};

struct FactoryPreset
{
    const char* name;
    // In real units (percent or hertz), in the order of kPresetParameterIDs.
    std::array<float, kPresetParameterIDs.size()> values;
};

inline constexpr std::array<FactoryPreset, 5> kFactoryPresets { {
    { "Default", { 100.0f, 100.0f, 100.0f, 100.0f, 50.0f, 300.0f, 3000.0f } },
    { "Open Sesame", { 100.0f, 135.0f, 135.0f, 100.0f, 50.0f, 250.0f, 3000.0f } },
    { "Open Air", { 100.0f, 100.0f, 170.0f, 100.0f, 50.0f, 300.0f, 7000.0f } },
    { "Wide Spread", { 90.0f, 170.0f, 185.0f, 100.0f, 40.0f, 180.0f, 2500.0f } },
    { "Down Low, Up High", { 0.0f, 125.0f, 155.0f, 100.0f, 50.0f, 200.0f, 4000.0f } },
} };

// Whether the live values of the seven preset parameters in `state` equal the
// preset's, each within half a step of its parameter so that the rounding of
// the trip through the normalised value does not count as a change.
bool matchesFactoryPreset (juce::AudioProcessorValueTreeState& state, const FactoryPreset& preset);
} // namespace KestrovaPresets
