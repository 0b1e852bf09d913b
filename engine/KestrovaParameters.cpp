/*
 * Builds the host's parameter layout from kTable. createLayout adds one parameter per Definition,
 * in table order, and createParameter makes a boolean switch or a ranged float parameter, so the
 * table alone decides each parameter's ID, range and default.
 */
#include "engine/KestrovaParameters.h"

namespace KestrovaParameters
{
namespace
{
    std::unique_ptr<juce::RangedAudioParameter> createParameter (const Definition& definition)
    {
        const juce::ParameterID parameterID { definition.id, kVersionHint };

        // A switch reads only the id, name and defaultValue, and starts on when defaultValue is at
        // least 0.5.
        if (definition.isSwitch)
            return std::make_unique<juce::AudioParameterBool> (parameterID, definition.name, definition.defaultValue >= 0.5f);

        return std::make_unique<juce::AudioParameterFloat> (
            parameterID,
            definition.name,
            juce::NormalisableRange<float> { definition.minimum, definition.maximum, definition.interval, definition.skew },
            definition.defaultValue,
            juce::AudioParameterFloatAttributes {}.withLabel (definition.unit));
    }
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& definition : kTable)
        layout.add (createParameter (definition));

    return layout;
}
} // namespace KestrovaParameters
