#include "engine/KestrovaParameters.h"

namespace KestrovaParameters
{
namespace
{
    std::unique_ptr<juce::RangedAudioParameter> createParameter (const Spec& spec)
    {
        const juce::ParameterID parameterID { spec.id, kVersionHint };

        if (spec.isSwitch)
            return std::make_unique<juce::AudioParameterBool> (parameterID, spec.name, spec.defaultValue >= 0.5f);

        return std::make_unique<juce::AudioParameterFloat> (
            parameterID,
            spec.name,
            juce::NormalisableRange<float> { spec.minimum, spec.maximum, spec.interval, spec.skew },
            spec.defaultValue,
            juce::AudioParameterFloatAttributes {}.withLabel (spec.unit));
    }
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : kTable)
        layout.add (createParameter (spec));

    return layout;
}
} // namespace KestrovaParameters
