/*
 * Tests the factory presets: the first row holds the parameter defaults, a recall sets every
 * preset parameter and shows its name, edits mark the name with " *" or show "Custom", values set
 * by hand are recognised by matching, a recall is a single undo step that leaves Mono and Bypass
 * alone, out-of-range indices change nothing, and a recall notifies the host even when nothing
 * changes. Most tests read the result through getPresetDisplayName, getCurrentFactoryPresetIndex
 * and lastRecalledPreset.
 */
#include "engine/KestrovaPresets.h"
#include "tests/engine/ProcessorStateSnapshot.h"

#include <gtest/gtest.h>

namespace
{
namespace ID = KestrovaParameters::ID;
// Row indices into kFactoryPresets; the tests expect them to be named "Open Air" and "Wide
// Spread".
constexpr int kOpenAir = 2;
constexpr int kWideSpread = 3;

// Sets each preset value as a user gesture, pairing kPresetParameterIDs[i] with values[i], without
// calling recallFactoryPreset.
void setByHand (TheKestrovaAudioProcessor& processor, const KestrovaPresets::FactoryPreset& preset)
{
    for (size_t i = 0; i < KestrovaPresets::kPresetParameterIDs.size(); ++i)
        setParameterAsGesture (processor, KestrovaPresets::kPresetParameterIDs[i], preset.values[i]);
}
} // namespace

TEST (FactoryPresets, DefaultRowEqualsTheParameterDefaults)
{
    const auto& defaults = KestrovaPresets::kFactoryPresets[0];

    for (size_t i = 0; i < KestrovaPresets::kPresetParameterIDs.size(); ++i)
    {
        // Finds the table entry for each preset ID; the assertion stops the test before an ID with
        // no entry is dereferenced.
        const auto* definition = std::find_if (KestrovaParameters::kTable.begin(), KestrovaParameters::kTable.end(), [&] (const auto& s)
            { return juce::String (s.id) == KestrovaPresets::kPresetParameterIDs[i]; });
        ASSERT_NE (definition, KestrovaParameters::kTable.end());
        // Exact equality: row 0 must hold the defaults themselves.
        EXPECT_EQ (defaults.values[i], definition->defaultValue) << definition->id;
    }
}

TEST (FactoryPresets, NewInstanceShowsDefault)
{
    TheKestrovaAudioProcessor processor;
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), 0);
    EXPECT_EQ (processor.getPresetDisplayName(), "Default");
}

TEST (FactoryPresets, EveryRecalledPresetMatchesItselfAndShowsItsName)
{
    TheKestrovaAudioProcessor processor;

    // Walks from the last row down to 0, so each recall after the first starts from another
    // preset's values rather than from the defaults.
    for (int index = (int) KestrovaPresets::kFactoryPresets.size(); --index >= 0;)
    {
        processor.recallFactoryPreset (index);
        const auto& preset = KestrovaPresets::kFactoryPresets[(size_t) index];

        EXPECT_TRUE (KestrovaPresets::matchesFactoryPreset (processor.parameterTree, preset)) << preset.name;
        EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), index);
        EXPECT_EQ (processor.getPresetDisplayName(), preset.name);

        for (size_t i = 0; i < KestrovaPresets::kPresetParameterIDs.size(); ++i)
            EXPECT_NEAR (valueOf (processor, KestrovaPresets::kPresetParameterIDs[i]), preset.values[i], 1.0e-3f)
                << preset.name << " " << KestrovaPresets::kPresetParameterIDs[i];
    }
}

TEST (FactoryPresets, EditAfterRecallMarksTheNameUntilTheValueReturns)
{
    TheKestrovaAudioProcessor processor;
    processor.recallFactoryPreset (kOpenAir);

    // 171 differs from the preset's 170, which adds " *" while the index still names Open Air;
    // setting 170 again removes the mark.
    setParameterAsGesture (processor, ID::widthHigh, 171.0f);
    EXPECT_EQ (processor.getPresetDisplayName(), "Open Air *");
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), kOpenAir);

    setParameterAsGesture (processor, ID::widthHigh, 170.0f);
    EXPECT_EQ (processor.getPresetDisplayName(), "Open Air");
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), kOpenAir);
}

TEST (FactoryPresets, HandSetValuesMatchWithoutARecall)
{
    TheKestrovaAudioProcessor processor;
    // No recall happens, so the name and index come from matching alone and lastRecalledPreset
    // stays -1.
    setByHand (processor, KestrovaPresets::kFactoryPresets[kWideSpread]);

    EXPECT_EQ (processor.getPresetDisplayName(), "Wide Spread");
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), kWideSpread);
    EXPECT_EQ (processor.lastRecalledPreset, -1);
}

TEST (FactoryPresets, OneStepAwayIsNotAMatch)
{
    struct Case
    {
        const char* id;
        float value;
        bool matches;
    };

    // "Open Air" has Width High 170 % (step 0.1) and a Mid/High crossover of 7000 Hz (step 1).
    const Case cases[] = {
        { ID::widthHigh, 170.1f, false },
        { ID::widthHigh, 169.9f, false },
        { ID::crossoverMidHigh, 7001.0f, false },
        { ID::crossoverMidHigh, 6999.0f, false },
        { ID::widthHigh, 170.0f, true },
    };

    // A fresh processor per case, so after the Open Air recall only the one value set here can
    // differ; one step either way must break the match, while 170 still matches.
    for (const auto& c : cases)
    {
        TheKestrovaAudioProcessor processor;
        processor.recallFactoryPreset (kOpenAir);
        setParameter (processor, c.id, c.value);

        EXPECT_EQ (KestrovaPresets::matchesFactoryPreset (processor.parameterTree, KestrovaPresets::kFactoryPresets[kOpenAir]), c.matches)
            << c.id << " = " << c.value;
    }
}

TEST (FactoryPresets, EditWithoutARecallShowsCustom)
{
    TheKestrovaAudioProcessor processor;
    // An edit with no recall shows "Custom" and index -1 here.
    setParameterAsGesture (processor, ID::integrity, 51.0f);

    EXPECT_EQ (processor.getPresetDisplayName(), "Custom");
    EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), -1);
}

TEST (FactoryPresets, RecallIsOneUndoStepThatLeavesMonoAndBypassAlone)
{
    TheKestrovaAudioProcessor processor;
    // Mono, Bypass and Width Low are edited first, each as its own gesture, so the undo history
    // already holds steps before the recall.
    setParameterAsGesture (processor, ID::mono, 1.0f);
    setParameterAsGesture (processor, ID::bypass, 1.0f);
    setParameterAsGesture (processor, ID::widthLow, 42.0f);
    const auto before = ProcessorStateSnapshot::of (processor).parameters;

    processor.recallFactoryPreset (kWideSpread);
    EXPECT_EQ (valueOf (processor, ID::mono), 1.0f);
    EXPECT_EQ (valueOf (processor, ID::bypass), 1.0f);
    // No gesture may stay open after the recall.
    EXPECT_EQ (processor.gestureDepth, 0);

    // A single undo must bring back every parameter as snapshotted, so the whole recall was one
    // transaction.
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_EQ (ProcessorStateSnapshot::of (processor).parameters, before);

    // Width Low returning to 100 shows this undo reached the earlier edit; Mono still at 1 shows
    // the recall never recorded a change to it.
    ASSERT_TRUE (processor.undoManager.undo()); // the Width Low edit, not a part of the recall
    EXPECT_EQ (valueOf (processor, ID::widthLow), 100.0f);
    EXPECT_EQ (valueOf (processor, ID::mono), 1.0f);
}

TEST (FactoryPresets, IndicesOutsideTheTableDoNothing)
{
    // Index 5, negative indices, a large one and the smallest int.
    for (const int index : { 5, -1, 1000, std::numeric_limits<int>::min() })
    {
        TheKestrovaAudioProcessor processor;
        // The edit gives the state and undo history something a stray recall would visibly change.
        setParameterAsGesture (processor, ID::widthMid, 12.0f);
        const auto before = ProcessorStateSnapshot::of (processor);
        const auto undoDescriptions = processor.undoManager.getUndoDescriptions();

        processor.recallFactoryPreset (index);

        EXPECT_EQ (ProcessorStateSnapshot::of (processor), before) << index;
        EXPECT_EQ (processor.undoManager.getUndoDescriptions(), undoDescriptions) << index;
        EXPECT_EQ (processor.lastRecalledPreset, -1) << index;
        // A refused recall must leave recallGeneration at 0 as well.
        EXPECT_EQ (processor.recallGeneration, 0) << index;
    }
}

TEST (FactoryPresets, RecallingTheCurrentPresetStillNotifiesTheHost)
{
    // Records each distinct parameter index the host is told about; the set ignores repeats of the
    // same index.
    struct CountingListener final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.insert (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::set<int> changed;
    };

    TheKestrovaAudioProcessor processor;
    CountingListener host;
    processor.addListener (&host);
    // A new instance already holds row 0, yet the recall must still notify the host of every
    // preset parameter.
    processor.recallFactoryPreset (0);
    processor.removeListener (&host);

    EXPECT_EQ (host.changed.size(), KestrovaPresets::kPresetParameterIDs.size());
    EXPECT_EQ (processor.lastRecalledPreset, 0);
    // After a recall, recallGeneration equals the processor's stateGeneration.
    EXPECT_EQ (processor.recallGeneration, processor.stateGeneration.load());
}

TEST (FactoryPresets, SwitchOrLoadAfterAnEditedRecallShowsCustom)
{
    // Two ways of replacing the state: switching A/B slots, and a round trip through
    // getStateInformation and setStateInformation.
    const std::function<void (TheKestrovaAudioProcessor&)> forgetters[] = {
        [] (TheKestrovaAudioProcessor& p)
        { p.toggleABSlot(); },
        [] (TheKestrovaAudioProcessor& p)
        {
            juce::MemoryBlock state;
            p.getStateInformation (state);
            p.setStateInformation (state.getData(), (int) state.getSize());
        },
    };

    for (const auto& forget : forgetters)
    {
        TheKestrovaAudioProcessor processor;
        processor.recallFactoryPreset (kOpenAir);
        setParameterAsGesture (processor, ID::widthHigh, 171.0f);
        // Slot B must not hold "Open Air" itself, or the switch would show it by match.
        processor.abSlotB = processor.parameterTree.copyState();

        // Either way the edited recall is forgotten, and the state with 171 matches no row, so the
        // display falls back to "Custom" and -1.
        forget (processor);

        EXPECT_EQ (processor.getPresetDisplayName(), "Custom");
        EXPECT_EQ (processor.getCurrentFactoryPresetIndex(), -1);
    }
}
