#pragma once

#include "engine/KestrovaParameters.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <map>

// Everything that a state load, an A/B switch or a preset recall may change,
// in a form that compares exactly and prints readably when it does not.
struct ProcessorStateSnapshot
{
    std::map<juce::String, float> parameters;
    juce::String slotA, slotB;
    bool activeIsA = true;
    bool canUndo = false, canRedo = false;
    int stateGeneration = 0;

    static ProcessorStateSnapshot of (TheKestrovaAudioProcessor& processor)
    {
        ProcessorStateSnapshot s;

        for (const auto& definition : KestrovaParameters::kTable)
            s.parameters[definition.id] = processor.parameterTree.getRawParameterValue (definition.id)->load();

        const auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
        s.slotA = processor.abSlotA.toXmlString (format);
        s.slotB = processor.abSlotB.toXmlString (format);
        s.activeIsA = processor.abActiveIsA;
        s.canUndo = processor.undoManager.canUndo();
        s.canRedo = processor.undoManager.canRedo();
        s.stateGeneration = processor.stateGeneration;
        return s;
    }

    bool operator== (const ProcessorStateSnapshot& o) const
    {
        return parameters == o.parameters && slotA == o.slotA && slotB == o.slotB && activeIsA == o.activeIsA
               && canUndo == o.canUndo && canRedo == o.canRedo && stateGeneration == o.stateGeneration;
    }

    friend std::ostream& operator<< (std::ostream& os, const ProcessorStateSnapshot& s)
    {
        for (const auto& [id, value] : s.parameters)
            os << id << "=" << value << " ";

        return os << "\nA: " << s.slotA << "\nB: " << s.slotB << "\nactive " << (s.activeIsA ? "A" : "B")
                  << " undo " << s.canUndo << " redo " << s.canRedo << " generation " << s.stateGeneration;
    }
};

// Sets a parameter to a value in its own units, as host automation would.
inline void setParameter (TheKestrovaAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Sets a parameter as one user gesture (one undo step), as a control of the editor would.
inline void setParameterAsGesture (TheKestrovaAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameterTree.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    processor.parameterTree.copyState(); // what the tree's periodic update would do
    parameter->endChangeGesture();
}

inline float valueOf (TheKestrovaAudioProcessor& processor, const char* id)
{
    return processor.parameterTree.getRawParameterValue (id)->load();
}
