/*
 * Describes the host parameters as data: their ID strings, and a Definition per parameter giving
 * its range, step, skew, default and unit. createLayout turns kTable into the host layout, and the
 * presets reach the same parameters through these ID strings.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The nine host parameters, in the order the host sees them.
namespace KestrovaParameters
{
namespace ID
{
    inline constexpr const char* widthLow = "widthLow";
    inline constexpr const char* widthMid = "widthMid";
    inline constexpr const char* widthHigh = "widthHigh";
    inline constexpr const char* perspective = "perspective";
    inline constexpr const char* integrity = "integrity";
    inline constexpr const char* mono = "mono";
    inline constexpr const char* bypass = "bypass";
    inline constexpr const char* crossoverLowMid = "crossoverLowMid";
    inline constexpr const char* crossoverMidHigh = "crossoverMidHigh";
} // namespace ID

// Every parameter ID carries this version hint.
inline constexpr int kVersionHint = 1;

struct Definition
{
    const char* id;
    const char* name;
    // When true, only id, name and defaultValue are used, and the other fields are ignored.
    bool isSwitch;
    float minimum;
    float maximum;
    // This is the step of the float range: 0.1 for the percentages and 1 Hz for the crossovers.
    float interval;
    // This is the NormalisableRange skew. The crossovers' 0.4, below 1, gives more of the
    // control's travel to the lower frequencies.
    float skew;
    float defaultValue;
    const char* unit;
};

inline constexpr std::array<Definition, 9> kTable { {
    { ID::widthLow, "Width Low", false, 0.0f, 200.0f, 0.1f, 1.0f, 100.0f, "%" },
    { ID::widthMid, "Width Mid", false, 0.0f, 200.0f, 0.1f, 1.0f, 100.0f, "%" },
    { ID::widthHigh, "Width High", false, 0.0f, 200.0f, 0.1f, 1.0f, 100.0f, "%" },
    { ID::perspective, "Perspective", false, 0.0f, 200.0f, 0.1f, 1.0f, 100.0f, "%" },
    { ID::integrity, "Integrity", false, 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, "%" },
    { ID::mono, "Mono", true, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, "" },
    { ID::bypass, "Bypass", true, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, "" },
    { ID::crossoverLowMid, "Low/Mid Crossover", false, 60.0f, 1000.0f, 1.0f, 0.4f, 300.0f, "Hz" },
    { ID::crossoverMidHigh, "Mid/High Crossover", false, 1000.0f, 12000.0f, 1.0f, 0.4f, 3000.0f, "Hz" },
} };

juce::AudioProcessorValueTreeState::ParameterLayout createLayout();
} // namespace KestrovaParameters
