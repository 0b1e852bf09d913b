#include "engine/KestrovaPresets.h"

namespace KestrovaPresets
{
// Compares in real units. The preset value is snapped to the parameter's legal grid, and the live
// value is mapped back from its normalised form.
bool matchesFactoryPreset (juce::AudioProcessorValueTreeState& state, const FactoryPreset& preset)
{
    for (size_t i = 0; i < kPresetParameterIDs.size(); ++i)
    {
        auto* parameter = state.getParameter (kPresetParameterIDs[i]);

        // A missing parameter counts as no match.
        if (parameter == nullptr)
            return false;

        const auto& range = parameter->getNormalisableRange();
        const auto expected = range.snapToLegalValue (preset.values[i]);
        const auto actual = range.convertFrom0to1 (parameter->getValue());
        // For example, a 0.1 step gives a tolerance of 0.05.
        const auto tolerance = range.interval > 0.0f ? range.interval * 0.5f : 0.0001f;

        if (std::abs (actual - expected) > tolerance)
            return false;
    }

    return true;
}
} // namespace KestrovaPresets
