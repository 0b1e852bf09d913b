/*
 * Listens to every parameter of the processor from construction to destruction and appends each
 * callback to events in the order it arrives. The recorder has to end before the processor does,
 * because its destructor walks the processor's parameters.
 */
#include "support/GestureRecorder.h"

GestureRecorder::GestureRecorder (juce::AudioProcessor& p)
    : processor (p)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

GestureRecorder::~GestureRecorder()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

std::vector<GestureRecorder::Event::Kind> GestureRecorder::kindsFor (const juce::String& parameterID) const
{
    std::vector<Event::Kind> kinds;
    for (const auto& event : events)
        if (event.parameterID == parameterID)
            kinds.push_back (event.kind);
    return kinds;
}

juce::String GestureRecorder::idOf (int parameterIndex) const
{
    // An index out of range gives a null pointer, and a parameter without an ID gives an empty ID.
    if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[parameterIndex]))
        return withID->paramID;
    return {};
}

void GestureRecorder::parameterValueChanged (int parameterIndex, float newValue)
{
    events.push_back ({ Event::value, idOf (parameterIndex), newValue });
}

void GestureRecorder::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    // Gesture events carry 0 in place of a value.
    events.push_back ({ gestureIsStarting ? Event::begin : Event::end, idOf (parameterIndex), 0.0f });
}
