/*
 * Builds the window's knob-card configurations. Each function returns a new ParameterCard::Config
 * holding a title, a parameter ID, help text and a style index. The three band cards share one
 * help suffix after the band's name. The two crossover cards take their text from crossoverTip,
 * which picks the range and the reset value by which split it describes. The Mono card's help is a
 * plain string constant instead of a Config.
 */
#include "editor/KnobCardConfigs.h"

#include "engine/KestrovaParameters.h"

namespace KestrovaGUI::KnobCardConfigs
{
namespace
{
    namespace ID = KestrovaParameters::ID;

    // The style index is the last field of each Config; only the two split cards use compact.
    constexpr int standard = 0;
    constexpr int compact = 1;

    // Each band's help is the band's name followed directly by this.
    constexpr const char* bandText = " band width. 100% is unchanged, 0% collapses this band to mono, 200% doubles its stereo difference (Side) signal. "
                                     "Drag to adjust, Shift-drag for fine control; double-click resets to 100%, right-click to type a value.";
} // namespace

ParameterCard::Config perspective()
{
    return { "PERSPECTIVE", ID::perspective, "Multiplies all three band widths at once. 100% leaves them as set, higher widens, and 0% collapses everything to mono. "
                                             "A band set to 0% always stays at 0%; the resulting width can reach up to 300%.",
        standard };
}

// The texts are joined at each call, giving for example "Low band width. 100% is unchanged, ...";
// the leading space of bandText separates the name from it.
ParameterCard::Config low() { return { "LOW", ID::widthLow, juce::String ("Low") + bandText, standard }; }

ParameterCard::Config mid() { return { "MID", ID::widthMid, juce::String ("Mid") + bandText, standard }; }

ParameterCard::Config high() { return { "HIGH", ID::widthHigh, juce::String ("High") + bandText, standard }; }

ParameterCard::Config integrity()
{
    return { "INTEGRITY", ID::integrity, "Controls how strongly Kestrova pulls widened bands back toward their original width as stereo correlation falls. "
                                         "Bands at or below 100% after Perspective are unchanged. The pink ring follows the program in real time; "
                                         "a brighter glow means Integrity is applying more restraint.",
        standard };
}

// crossoverTip is declared in the header, so these calls can come before its definition below.
ParameterCard::Config lowSplit() { return { "LOW SPLIT", ID::crossoverLowMid, crossoverTip (true), compact }; }

ParameterCard::Config highSplit() { return { "HIGH SPLIT", ID::crossoverMidHigh, crossoverTip (false), compact }; }

// Only the range sentence and the reset value differ: true gives "from 60 Hz to 1 kHz ... resets
// to 300 Hz", false gives "from 1 kHz to 12 kHz ... resets to 3 kHz".
juce::String crossoverTip (bool lowMid)
{
    return juce::String (lowMid ? "Low/Mid crossover, from 60 Hz to 1 kHz." : "Mid/High crossover, from 1 kHz to 12 kHz.")
           + " This is a smooth 24 dB/octave crossover rather than a hard frequency split, so the two bands overlap through the transition. "
             "Drag to adjust, Shift-drag for fine control; double-click resets to "
           + (lowMid ? "300 Hz" : "3 kHz") + ", right-click to type a frequency.";
}

// The header's extern declaration gives this constant external linkage, so the Mono card reads
// this one string.
const char* const monoHelp = "Collapses the output to mono by taking every band's width to 0%. This is part of the processed signal, "
                             "not a monitor-only tap (it is recorded and rendered), and neither Perspective nor Integrity can override it.";
} // namespace KestrovaGUI::KnobCardConfigs
