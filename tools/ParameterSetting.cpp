#include "tools/ParameterSetting.h"

#include "engine/KestrovaParameters.h"
#include "tools/NumberText.h"

namespace
{
const KestrovaParameters::Spec* findSpec (const juce::String& id)
{
    for (const auto& spec : KestrovaParameters::kTable)
        if (id == spec.id)
            return &spec;

    return nullptr;
}

juce::String listOfIds()
{
    juce::StringArray ids;

    for (const auto& spec : KestrovaParameters::kTable)
        ids.add (spec.id);

    return ids.joinIntoString (", ");
}

juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID() == id)
                return ranged;

    return nullptr;
}
} // namespace

juce::String ParameterSetting::parse (const juce::String& text, ParameterSetting& result, juce::StringArray& warnings)
{
    if (! text.contains ("="))
        return "expected ID=VALUE after --set, got '" + text + "'";

    const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto valueText = text.fromFirstOccurrenceOf ("=", false, false).trim();
    const auto* spec = findSpec (id);

    if (spec == nullptr)
        return "unknown parameter '" + id + "'; the parameters are: " + listOfIds();

    const auto value = NumberText::parseNumber (valueText);

    if (! value.has_value())
        return "value of " + id + " is not a number: '" + valueText + "'";

    const auto clamped = juce::jlimit ((double) spec->minimum, (double) spec->maximum, *value);

    if (clamped != *value)
        warnings.add (id + "=" + valueText + " is outside " + NumberText::format (spec->minimum) + " to "
                      + NumberText::format (spec->maximum) + "; clamped to " + NumberText::format (clamped));

    result.id = id;
    result.value = (float) clamped;
    return {};
}

void ParameterSetting::applyAll (juce::AudioProcessor& processor, const std::vector<ParameterSetting>& settings)
{
    for (const auto& setting : settings)
        if (auto* parameter = findParameter (processor, setting.id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (setting.value));
}

juce::String ParameterSetting::describeCurrentValue (juce::AudioProcessor& processor) const
{
    auto* parameter = findParameter (processor, id);

    if (parameter == nullptr)
        return id + " (not a parameter of this processor)";

    return (id + " = " + parameter->getCurrentValueAsText() + " " + parameter->getLabel()).trimEnd();
}
