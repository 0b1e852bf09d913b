/*
 * Tests the plug-in processor as a host meets it: its name and program answers, default parameter
 * values mirrored into both A/B slots, the nine parameters a host reads, and the bus layouts it
 * accepts. It also tests how change gestures group edits into undo steps. Parameter values are set
 * and read through the ProcessorTestSupport helpers. The gesture tests flush the parameter tree
 * with copyState so that its undo records exist before undo is called.
 */
#include "ProcessorTestSupport.h"

#include "engine/KestrovaParameters.h"

#include <gtest/gtest.h>

using namespace ProcessorTestSupport;

TEST (PluginProcessor, NewInstanceAnswersTheHostAndHoldsTheDefaults)
{
    TheKestrovaAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "The Kestrova");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBypassParameter(), processor.parameterTree.getParameter (KestrovaParameters::ID::bypass));
    EXPECT_EQ (processor.outputCorrelation.load(), 1.0f);

    // Only one program exists, so every index, including negative and out-of-range ones, must name
    // nothing, and selecting program 3 must leave program 0.
    for (int index : { -1, 0, 1, 100 })
        EXPECT_TRUE (processor.getProgramName (index).isEmpty()) << index;

    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    const auto& parameters = processor.getParameters();
    // The host's list must be exactly kTable in the same order, since index i is matched against
    // row i below.
    ASSERT_EQ ((size_t) parameters.size(), KestrovaParameters::kTable.size());

    for (size_t i = 0; i < KestrovaParameters::kTable.size(); ++i)
    {
        const auto& definition = KestrovaParameters::kTable[i];
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[(int) i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), definition.id);
        EXPECT_EQ (parameterValue (processor, definition.id), definition.defaultValue) << definition.id;

        // Each A/B slot must start with one child per parameter, found by its id property, whose
        // value property holds that parameter's default.
        for (const auto* slot : { &processor.abSlotA, &processor.abSlotB })
        {
            const auto child = slot->getChildWithProperty ("id", definition.id);
            EXPECT_EQ ((float) child.getProperty ("value"), definition.defaultValue) << definition.id;
        }
    }

    EXPECT_TRUE (processor.abActiveIsA);
    // != on ValueTrees is true when they refer to different shared objects, so editing one slot
    // cannot change the other.
    EXPECT_NE (processor.abSlotA, processor.abSlotB) << "the slots share no data";
}

// What a host reads of each parameter, written out here rather than taken from
// the processor's own table, so that a slip in that table shows.
struct HostParameterCase
{
    const char* id;
    const char* name;
    const char* label;
    float minimum;
    float maximum;
    float interval;
    float skew;
    float defaultValue;
    const char* defaultText;
};

// Mono and bypass are the two switches, recognised here by their empty label, and must be
// AudioParameterBool; every parameter with a unit must not be. The crossovers use skew 0.4, which
// gives more knob travel to the low end of each range.
TEST (PluginProcessor, HostSeesTheNineParametersInOrder)
{
    const HostParameterCase cases[] = {
        { "widthLow", "Width Low", "%", 0.0f, 200.0f, 0.1f, 1.0f, 100.0f, "100.0" },
        { "widthMid", "Width Mid", "%", 0.0f, 200.0f, 0.1f, 1.0f, 100.0f, "100.0" },
        { "widthHigh", "Width High", "%", 0.0f, 200.0f, 0.1f, 1.0f, 100.0f, "100.0" },
        { "perspective", "Perspective", "%", 0.0f, 200.0f, 0.1f, 1.0f, 100.0f, "100.0" },
        { "integrity", "Integrity", "%", 0.0f, 100.0f, 0.1f, 1.0f, 50.0f, "50.0" },
        { "mono", "Mono", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "Off" },
        { "bypass", "Bypass", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, "Off" },
        { "crossoverLowMid", "Low/Mid Crossover", "Hz", 60.0f, 1000.0f, 1.0f, 0.4f, 300.0f, "300" },
        { "crossoverMidHigh", "Mid/High Crossover", "Hz", 1000.0f, 12000.0f, 1.0f, 0.4f, 3000.0f, "3000" },
    };

    TheKestrovaAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), (int) std::size (cases));

    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto& c = cases[index];
        SCOPED_TRACE (c.id);
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), c.id);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // A maximum length of 100 keeps the name from being shortened, so the full text is
        // compared.
        EXPECT_EQ (parameter->getName (100), c.name);
        EXPECT_EQ (parameter->getLabel(), c.label);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_FALSE (parameter->isOrientationInverted());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);

        const auto& range = parameter->getNormalisableRange();
        EXPECT_EQ (range.start, c.minimum);
        EXPECT_EQ (range.end, c.maximum);
        EXPECT_FLOAT_EQ (range.interval, c.interval);
        EXPECT_FLOAT_EQ (range.skew, c.skew);
        EXPECT_FALSE (range.symmetricSkew);

        // The default is held normalised, so it is converted back to the plain range before
        // comparison; for crossoverLowMid that gives 300 Hz.
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), c.defaultValue);
        // The expected text follows each interval: 0.1 gives one decimal, as in "100.0", 1.0 gives
        // none, as in "300", and switches read "Off".
        EXPECT_EQ (parameter->getCurrentValueAsText(), c.defaultText);

        const bool isSwitch = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        EXPECT_EQ (isSwitch, juce::String (c.label).isEmpty());
    }
}

struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet input;
    juce::AudioChannelSet output;
    bool accepted;
};

TEST (PluginProcessor, AcceptsOnlyMonoToMonoAndStereoToStereo)
{
    using Set = juce::AudioChannelSet;
    // Only matching mono or matching stereo sets pass. Mismatched, disabled and multichannel sets
    // are all refused.
    const LayoutCase cases[] = {
        { "mono to mono", Set::mono(), Set::mono(), true },
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
        { "mono to stereo", Set::mono(), Set::stereo(), false },
        { "stereo to mono", Set::stereo(), Set::mono(), false },
        { "disabled input", Set::disabled(), Set::stereo(), false },
        { "disabled output", Set::stereo(), Set::disabled(), false },
        { "both disabled", Set::disabled(), Set::disabled(), false },
        { "5.1 surround", Set::create5point1(), Set::create5point1(), false },
        { "LCR", Set::createLCR(), Set::createLCR(), false },
    };

    TheKestrovaAudioProcessor processor;

    for (const auto& c : cases)
    {
        // Each layout has exactly one input bus and one output bus.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted) << c.name;
    }
}

// Gives each test a fresh processor. Its helpers set a value and flush it into the tree, or start
// or end a change gesture on one parameter.
class GestureTest : public testing::Test
{
protected:
    void change (const char* id, float value)
    {
        setParameter (processor, id, value);
        // The tree takes parameter changes (and records them for undo) when flushed.
        processor.parameterTree.copyState();
    }

    void gesture (const char* id, bool starting)
    {
        auto* parameter = processor.parameterTree.getParameter (id);

        if (starting)
            parameter->beginChangeGesture();
        else
            parameter->endChangeGesture();
    }

    TheKestrovaAudioProcessor processor;
};

TEST_F (GestureTest, AnUnmatchedEndLeavesTheDepthAtZero)
{
#if JUCE_DEBUG
    GTEST_SKIP() << "the framework built for debugging asserts on an unmatched end before the processor hears of it";
#endif
    // Two unmatched ends must not drive gestureDepth below zero, so the next begin counts from 0
    // to 1.
    gesture ("widthLow", false);
    gesture ("widthLow", false);
    EXPECT_EQ (processor.gestureDepth, 0);

    gesture ("widthLow", true);
    EXPECT_EQ (processor.gestureDepth, 1);
}

// widthLow's gesture ends while widthHigh's is still open, so depth reaches zero only at the last
// end. One undo must then restore both parameters to 100.
TEST_F (GestureTest, OverlappingGesturesFormOneUndoStep)
{
    gesture ("widthLow", true);
    change ("widthLow", 150.0f);
    gesture ("widthHigh", true);
    change ("widthHigh", 50.0f);
    gesture ("widthLow", false);
    change ("widthHigh", 40.0f);
    gesture ("widthHigh", false);
    EXPECT_EQ (processor.gestureDepth, 0);

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_EQ (parameterValue (processor, "widthLow"), 100.0f);
    EXPECT_EQ (parameterValue (processor, "widthHigh"), 100.0f);
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (GestureTest, GesturesInQuickSuccessionStaySeparateUndoSteps)
{
    // Three key presses on a knob before the tree's timer has taken any of them.
    for (const float value : { 102.0f, 104.0f, 106.0f })
    {
        gesture ("widthLow", true);
        setParameter (processor, "widthLow", value);
        gesture ("widthLow", false);
    }

    // The tree records each pending value only when flushed, so copyState runs before every undo.
    // The steps then unwind one per gesture, from 106 to 104, 102 and the default 100, after which
    // nothing remains to undo.
    for (const float expected : { 104.0f, 102.0f, 100.0f })
    {
        processor.parameterTree.copyState();
        ASSERT_TRUE (processor.undoManager.undo());
        EXPECT_EQ (parameterValue (processor, "widthLow"), expected);
    }

    EXPECT_FALSE (processor.undoManager.canUndo());
}

// Once depth has returned to zero, the next gesture opens a new step. The first undo must revert
// only perspective, and the second only widthLow.
TEST_F (GestureTest, AGestureAfterAllOthersEndedOpensANewUndoStep)
{
    gesture ("widthLow", true);
    change ("widthLow", 150.0f);
    gesture ("widthLow", false);

    gesture ("perspective", true);
    change ("perspective", 180.0f);
    gesture ("perspective", false);

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_EQ (parameterValue (processor, "perspective"), 100.0f);
    EXPECT_EQ (parameterValue (processor, "widthLow"), 150.0f);

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_EQ (parameterValue (processor, "widthLow"), 100.0f);
}
