/*
 * Turns --set arguments into parameter values and hands them to a processor. parse checks the id
 * against the static parameter table and clamps the number to that table's range, before any
 * processor is involved. applyAll and describeCurrentValue then look the id up among the
 * processor's own parameters, which may not contain it.
 */
#include "tools/ParameterSetting.h"

#include "engine/KestrovaParameters.h"
#include "tools/NumberText.h"

namespace
{
const KestrovaParameters::Definition* findDefinition (const juce::String& id)
{
    // Linear search; the first definition with an equal id wins, and null means an unknown id.
    for (const auto& definition : KestrovaParameters::kTable)
        if (id == definition.id)
            return &definition;

    return nullptr;
}

juce::String listOfIds()
{
    juce::StringArray ids;

    for (const auto& definition : KestrovaParameters::kTable)
        ids.add (definition.id);

    return ids.joinIntoString (", ");
}

juce::RangedAudioParameter* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
    // Only ranged parameters have an id and a range to convert with; others are skipped.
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

    // The text is split at the first '=', so with "a=1=2" the value text is "1=2" and fails as a
    // number.
    const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto valueText = text.fromFirstOccurrenceOf ("=", false, false).trim();
    const auto* definition = findDefinition (id);

    if (definition == nullptr)
        return "unknown parameter '" + id + "'; the parameters are: " + listOfIds();

    const auto value = NumberText::parseNumber (valueText);

    if (! value.has_value())
        return "value of " + id + " is not a number: '" + valueText + "'";

    // Example: with a range of 0 to 200, a value of 250 becomes 200, and the warning quotes "250"
    // as typed.
    const auto clamped = juce::jlimit ((double) definition->minimum, (double) definition->maximum, *value);

    if (clamped != *value)
        warnings.add (id + "=" + valueText + " is outside " + NumberText::format (definition->minimum) + " to "
                      + NumberText::format (definition->maximum) + "; clamped to " + NumberText::format (clamped));

    result.id = id;
    // The value stays in real units; it is converted to 0..1 only against the processor's
    // parameter, in applyAll.
    result.value = (float) clamped;
    return {};
}

void ParameterSetting::applyAll (juce::AudioProcessor& processor, const std::vector<ParameterSetting>& settings)
{
    // A setting whose id the processor lacks is skipped without a word; describeCurrentValue is
    // what reports it.
    for (const auto& setting : settings)
        if (auto* parameter = findParameter (processor, setting.id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (setting.value));
}

juce::String ParameterSetting::describeCurrentValue (juce::AudioProcessor& processor) const
{
    auto* parameter = findParameter (processor, id);

    if (parameter == nullptr)
        return id + " (not a parameter of this processor)";

    // trimEnd drops the trailing space left when the label is empty.
    return (id + " = " + parameter->getCurrentValueAsText() + " " + parameter->getLabel()).trimEnd();
}
