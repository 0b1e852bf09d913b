#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// What a host hears of a processor's parameters: every gesture begin and end and
// every value change, in order, tagged with the parameter's ID.
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        enum Kind
        {
            begin,
            end,
            value
        };

        Kind kind;
        juce::String parameterID;
        float normalisedValue; // for value changes
    };

    explicit GestureRecorder (juce::AudioProcessor&);
    ~GestureRecorder() override;

    std::vector<Event> events;

    // "begin", "end" and "value" for the given parameter only, in order (for concise checks).
    std::vector<Event::Kind> kindsFor (const juce::String& parameterID) const;

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    juce::String idOf (int parameterIndex) const;

    juce::AudioProcessor& processor;
};
