/*
 * Checks how the processor saves and loads its state. The state is XML in the framework's binary
 * wrapper, with a KestrovaHostState root holding slots ABSlotA and ABSlotB, each with a PARAMETERS
 * tree. Other tests cover the A/B switch, bare parameter trees, illegal values, repeated
 * attributes, broken bytes and input that hangs the parser. A refused load must leave the whole
 * ProcessorStateSnapshot as it was. As these tests show, a fresh processor reads stateGeneration
 * 1, and each accepted load or switch adds one. A load that is accepted is judged by a round trip:
 * save, load into a second instance, then compare both slots and what they render.
 */
#include "engine/KestrovaPresets.h"
#include "tests/engine/ProcessorStateSnapshot.h"
#include "tests/engine/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace ID = KestrovaParameters::ID;

juce::MemoryBlock saveState (TheKestrovaAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void loadState (TheKestrovaAudioProcessor& processor, const juce::MemoryBlock& block)
{
    // The setter takes a raw pointer and an int size, so the block's size is cast down.
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// The framework's binary XML form around any text, even text it would never write.
juce::MemoryBlock wrapText (const std::string& text)
{
    // The layout is a four-byte magic number, a four-byte length of the text, the text itself,
    // then one zero byte that the length leaves out.
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return block;
}

// Rewrites the text length in the binary header, which follows the four-byte magic number.
void setDeclaredLength (std::string& bytes, juce::uint32 length)
{
    // Writes the length least significant byte first, at offsets 4 to 7, as writeInt lays it out.
    // For example, 300 becomes 2c 01 00 00. The string needs at least eight bytes.
    for (size_t i = 0; i < 4; ++i)
        bytes[4 + i] = (char) ((length >> (8 * i)) & 0xff);
}

std::string params (float widthLow)
{
    // std::to_string prints six decimals, so 22 becomes "22.000000".
    return "<PARAMETERS><PARAM id=\"widthLow\" value=\"" + std::to_string (widthLow) + "\"/></PARAMETERS>";
}

std::unique_ptr<juce::XmlElement> savedDocument (TheKestrovaAudioProcessor& processor)
{
    const auto block = saveState (processor);
    // Returns null when the block cannot be read back, which is why the tests assert on the result
    // first.
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

float slotValue (const juce::ValueTree& slot, const char* id)
{
    return slot.getChildWithProperty ("id", id).getProperty ("value");
}

// Every parameter holds a value its own range can take: finite, inside the range, on its grid.
void expectLegal (TheKestrovaAudioProcessor& processor, const std::string& context)
{
    for (auto* parameter : processor.getParameters())
    {
        // The range of a parameter can only be read through RangedAudioParameter. A failed ASSERT
        // here leaves only this helper, so callers check HasFatalFailure to stop.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        const auto& range = ranged->getNormalisableRange();
        const auto value = processor.parameterTree.getRawParameterValue (ranged->getParameterID())->load();

        ASSERT_TRUE (std::isfinite (value)) << ranged->getParameterID() << " " << context;
        ASSERT_GE (value, range.start) << ranged->getParameterID() << " " << context;
        ASSERT_LE (value, range.end) << ranged->getParameterID() << " " << context;
        // A value that snapToLegalValue leaves alone already lies on the parameter's grid.
        ASSERT_EQ (value, range.snapToLegalValue (value)) << ranged->getParameterID() << " " << context;
    }
}

// Sets every parameter of the live set to a random legal value.
void randomise (TheKestrovaAudioProcessor& processor, juce::Random& random)
{
    // Each normalised value in 0..1 is turned by its parameter into its own units, so every value
    // set here is legal.
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

// A processor with settings of its own in both slots and an undo step, which a
// refused state must leave exactly as they are.
void giveStateOfItsOwn (TheKestrovaAudioProcessor& processor)
{
    // Slot A ends up with widthLow at 77, and slot B, now live, with perspective at 150. The
    // gesture made after the switch leaves an undo step.
    setParameterAsGesture (processor, ID::widthLow, 77.0f);
    processor.toggleABSlot();
    setParameterAsGesture (processor, ID::perspective, 150.0f);
}

// What a loaded state amounts to: the live slot, the settings of both slots
// (the waiting one made live by a switch) and what each of them renders.
struct LoadedState
{
    bool activeIsA;
    std::map<juce::String, float> live, waiting;
    juce::AudioBuffer<float> liveRender, waitingRender;
};

juce::AudioBuffer<float> renderWithLiveSettings (TheKestrovaAudioProcessor& processor)
{
    // Seed 5 gives the same noise every time. Preparing again first makes every render begin with
    // the same calls, so two instances can be compared sample for sample.
    auto audio = ProcessorTestSupport::makeNoise (2, 4096, 5);
    processor.prepareToPlay (48000.0, 512);
    ProcessorTestSupport::processInBlocks (processor, audio, 512);
    return audio;
}

LoadedState examine (TheKestrovaAudioProcessor& processor)
{
    // The live settings and their render are taken before the switch. examine therefore leaves the
    // processor on its other slot, and callers use it last.
    LoadedState state { processor.abActiveIsA, ProcessorStateSnapshot::of (processor).parameters, {}, renderWithLiveSettings (processor), {} };
    processor.toggleABSlot();
    state.waiting = ProcessorStateSnapshot::of (processor).parameters;
    state.waitingRender = renderWithLiveSettings (processor);
    return state;
}

// An attribute that the framework's tree reads as "value", holding binary data.
std::string base64ValueAttribute()
{
    // The attribute name starts with base64:, so the framework's tree reads it as a property named
    // value.
    return " base64:value=\"" + juce::MemoryBlock ("160", 3).toBase64Encoding().toStdString() + "\"";
}

// A document with the given attributes on its root and parameters in its slots.
std::string hostState (const std::string& rootAttributes, const std::string& slotA, const std::string& slotB)
{
    // rootAttributes is pasted in right after the tag name, so it must start with a space or be
    // empty.
    return "<KestrovaHostState" + rootAttributes + "><ABSlotA><PARAMETERS>" + slotA + "</PARAMETERS></ABSlotA><ABSlotB><PARAMETERS>" + slotB
           + "</PARAMETERS></ABSlotB></KestrovaHostState>";
}
} // namespace

// A save from a fresh processor has exactly two root attributes in this order, and two slots, each
// holding one PARAMETERS child.
TEST (SavedState, DocumentHoldsBothSlotsWithEveryParameter)
{
    TheKestrovaAudioProcessor processor;
    const auto xml = savedDocument (processor);
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "KestrovaHostState");
    ASSERT_EQ (xml->getNumAttributes(), 2);
    EXPECT_EQ (xml->getAttributeName (0), "schemaVersion");
    EXPECT_EQ (xml->getAttributeValue (0), "1");
    EXPECT_EQ (xml->getAttributeName (1), "activeSlot");
    EXPECT_EQ (xml->getAttributeValue (1), "A");
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "ABSlotA");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "ABSlotB");

    for (auto* slot : xml->getChildIterator())
    {
        EXPECT_EQ (slot->getNumAttributes(), 0);
        ASSERT_EQ (slot->getNumChildElements(), 1);
        const auto* settings = slot->getFirstChildElement();
        EXPECT_EQ (settings->getTagName(), "PARAMETERS");

        // Each slot must list every parameter in the table, even ones left at their defaults.
        for (const auto& definition : KestrovaParameters::kTable)
            EXPECT_NE (settings->getChildByAttribute ("id", definition.id), nullptr) << definition.id;
    }
}

// The snapshot covers both slots, the undo history and the generation, so saving must not touch
// any of them.
TEST (SavedState, SaveChangesNothing)
{
    TheKestrovaAudioProcessor processor;
    setParameterAsGesture (processor, ID::widthMid, 55.0f);
    processor.toggleABSlot();
    setParameterAsGesture (processor, ID::widthMid, 66.0f);
    const auto before = ProcessorStateSnapshot::of (processor);

    saveState (processor);

    EXPECT_EQ (ProcessorStateSnapshot::of (processor), before);
}

// Slot B is live at the save, so the document must say activeSlot B and still keep slot A's value
// of 10.
TEST (SavedState, SaveWhileSlotBIsLiveRestoresInAnotherInstance)
{
    TheKestrovaAudioProcessor saver;
    setParameterAsGesture (saver, ID::widthLow, 10.0f);
    saver.toggleABSlot();
    setParameterAsGesture (saver, ID::widthLow, 20.0f);
    setParameterAsGesture (saver, ID::crossoverMidHigh, 5000.0f);

    const auto xml = savedDocument (saver);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("activeSlot"), "B");
    const auto document = juce::ValueTree::fromXml (*xml);
    EXPECT_EQ (slotValue (document.getChildWithName ("ABSlotA").getChild (0), ID::widthLow), 10.0f);
    EXPECT_EQ (slotValue (document.getChildWithName ("ABSlotB").getChild (0), ID::widthLow), 20.0f);

    TheKestrovaAudioProcessor loader;
    loadState (loader, saveState (saver));
    const auto saved = ProcessorStateSnapshot::of (saver);
    const auto loaded = ProcessorStateSnapshot::of (loader);

    EXPECT_EQ (loaded.parameters, saved.parameters);
    EXPECT_EQ (loaded.slotA, saved.slotA);
    EXPECT_FALSE (loader.abActiveIsA);
    // A fresh instance (1) plus one accepted load gives 2.
    EXPECT_EQ (loader.stateGeneration, 2);

    // Switching after the load brings back slot A's stored setting.
    loader.toggleABSlot();
    EXPECT_EQ (valueOf (loader, ID::widthLow), 10.0f);
}

TEST (SavedState, LoadedAndSavedAgainGivesTheSameBytes)
{
    // A fixed seed keeps the random settings the same on every run.
    juce::Random random (20240611);

    for (const bool slotBLive : { false, true })
    {
        TheKestrovaAudioProcessor saver;
        randomise (saver, random);
        saver.toggleABSlot();
        randomise (saver, random);

        // Switching back makes slot A live for the first pass. Together the two passes cover both
        // values of activeSlot.
        if (! slotBLive)
            saver.toggleABSlot();

        const auto first = saveState (saver);
        TheKestrovaAudioProcessor loader;
        loadState (loader, first);

        // Byte equality makes load-then-save a fixed point for either live slot.
        EXPECT_EQ (saveState (loader), first) << "slot B live " << slotBLive;
    }
}

TEST (SavedState, RandomValuesInBothSlotsRestoreExactly)
{
    juce::Random random (7);

    for (int round = 0; round < 20; ++round)
    {
        TheKestrovaAudioProcessor saver;
        randomise (saver, random);
        const auto liveA = ProcessorStateSnapshot::of (saver).parameters;
        saver.toggleABSlot();
        randomise (saver, random);
        const auto liveB = ProcessorStateSnapshot::of (saver).parameters;

        TheKestrovaAudioProcessor loader;
        loadState (loader, saveState (saver));
        // B was live at the save, so B's settings are the ones live after the load.
        EXPECT_EQ (ProcessorStateSnapshot::of (loader).parameters, liveB) << round;

        // The switch keeps Bypass and Mono of the live set, so compare slot A without them.
        loader.toggleABSlot();
        auto restoredA = ProcessorStateSnapshot::of (loader).parameters;

        // The switch carries Bypass and Mono over from the live set. Slot A therefore shows B's
        // values for them, and these are swapped for A's own before the rest is compared.
        for (const auto* kept : { ID::bypass, ID::mono })
        {
            EXPECT_EQ (restoredA[kept], liveB.at (kept));
            restoredA[kept] = liveA.at (kept);
        }

        EXPECT_EQ (restoredA, liveA) << round;
    }
}

TEST (SavedState, BareParameterTreeLoadsIntoBothSlots)
{
    for (const char* tag : { "PARAMETERS", "parameters", "Parameters" })
    {
        TheKestrovaAudioProcessor processor;
        // Switching to B and making a gesture leaves a state that the load must replace. The load
        // must also make A live again and clear the undo step.
        processor.toggleABSlot();
        setParameterAsGesture (processor, ID::integrity, 10.0f);

        // Only the letter case of the root tag changes from case to case; all three forms are
        // accepted.
        const auto text = "<" + std::string (tag) + "><PARAM id=\"widthLow\" value=\"44\"/><PARAM id=\"integrity\" value=\"70\"/></" + tag + ">";
        loadState (processor, wrapText (text));

        EXPECT_EQ (valueOf (processor, ID::widthLow), 44.0f) << tag;
        EXPECT_EQ (valueOf (processor, ID::integrity), 70.0f) << tag;
        EXPECT_TRUE (processor.abActiveIsA) << tag;
        EXPECT_TRUE (processor.abSlotA.isEquivalentTo (processor.abSlotB)) << tag;
        EXPECT_EQ (slotValue (processor.abSlotA, ID::widthLow), 44.0f) << tag;
        EXPECT_FALSE (processor.undoManager.canUndo()) << tag;
        // A fresh instance (1), one switch (2) and one load (3).
        EXPECT_EQ (processor.stateGeneration, 3) << tag;
    }
}

// Each document is loaded while the live Width Low is 11 % with slot A live and
// slot B holding 99 %; the slot documents carry 22 % for A and 33 % for B.
TEST (SavedState, HostStateDocumentsLoadAsTheirActiveSlotAndElementsSay)
{
    struct Case
    {
        const char* name;
        std::string document;
        float live, slotA, slotB;
        bool activeIsA;
    };

    const auto slotA = "<ABSlotA>" + params (22.0f) + "</ABSlotA>";
    const auto slotB = "<ABSlotB>" + params (33.0f) + "</ABSlotB>";

    // Only an activeSlot of exactly "B" makes B live; "b" and "B " fall back to A. The root tag
    // matches whatever its letter case, but slot names must match exactly. An absent or empty slot
    // takes the live set from before the load, the 11 in these cases, not the stored 99. Only the
    // first child of a slot is read, and schemaVersion is ignored.
    const Case cases[] = {
        { "slot A live", "<KestrovaHostState schemaVersion=\"1\" activeSlot=\"A\">" + slotA + slotB + "</KestrovaHostState>", 22, 22, 33, true },
        { "slot B live", "<KestrovaHostState activeSlot=\"B\">" + slotA + slotB + "</KestrovaHostState>", 33, 22, 33, false },
        { "root tag in lower case", "<kestrovahoststate activeSlot=\"B\">" + slotA + slotB + "</kestrovahoststate>", 33, 22, 33, false },
        { "no activeSlot", "<KestrovaHostState>" + slotA + slotB + "</KestrovaHostState>", 22, 22, 33, true },
        { "activeSlot b in lower case", "<KestrovaHostState activeSlot=\"b\">" + slotA + slotB + "</KestrovaHostState>", 22, 22, 33, true },
        { "activeSlot garbage", "<KestrovaHostState activeSlot=\"B \">" + slotA + slotB + "</KestrovaHostState>", 22, 22, 33, true },
        { "schemaVersion is not read", "<KestrovaHostState schemaVersion=\"99\">" + slotA + slotB + "</KestrovaHostState>", 22, 22, 33, true },
        { "slot B missing, B active", "<KestrovaHostState activeSlot=\"B\">" + slotA + "</KestrovaHostState>", 11, 22, 11, false },
        { "slot A missing", "<KestrovaHostState>" + slotB + "</KestrovaHostState>", 11, 11, 33, true },
        { "slot A empty", "<KestrovaHostState><ABSlotA/>" + slotB + "</KestrovaHostState>", 11, 11, 33, true },
        { "slot name in other letter case", "<KestrovaHostState><abslota>" + params (22.0f) + "</abslota>" + slotB + "</KestrovaHostState>", 11, 11, 33, true },
        { "further children ignored", "<KestrovaHostState><ABSlotA>" + params (22.0f) + params (44.0f) + "</ABSlotA>" + slotB + "</KestrovaHostState>", 22, 22, 33, true },
        { "no slots at all", "<KestrovaHostState activeSlot=\"B\"/>", 11, 11, 11, false },
    };

    for (const auto& c : cases)
    {
        TheKestrovaAudioProcessor processor;
        // Slot B starts as a copy of the live tree with widthLow changed to 99, so that it differs
        // from both the live value and the documents.
        processor.abSlotB = processor.parameterTree.copyState();
        processor.abSlotB.getChildWithProperty ("id", ID::widthLow).setProperty ("value", 99.0f, nullptr);
        // This gesture leaves an undo step, so the test can see each load clear the history.
        setParameterAsGesture (processor, ID::widthLow, 11.0f);
        ASSERT_TRUE (processor.undoManager.canUndo());

        loadState (processor, wrapText (c.document));

        EXPECT_EQ (valueOf (processor, ID::widthLow), c.live) << c.name;
        EXPECT_EQ (slotValue (processor.abSlotA, ID::widthLow), c.slotA) << c.name;
        EXPECT_EQ (slotValue (processor.abSlotB, ID::widthLow), c.slotB) << c.name;
        EXPECT_EQ (processor.abActiveIsA, c.activeIsA) << c.name;
        EXPECT_FALSE (processor.undoManager.canUndo()) << c.name;
        EXPECT_FALSE (processor.undoManager.canRedo()) << c.name;
        EXPECT_EQ (processor.stateGeneration, 2) << c.name;
        expectLegal (processor, c.name);
    }
}

TEST (SavedState, ValuesThatAreNoLegalSettingBecomeLegalOnes)
{
    for (const char* value : { "250", "-5", "1e30", "1e999", "abc", "", "inf", "-inf", "0x7f", "100%" })
    {
        TheKestrovaAudioProcessor processor;
        // Each bad value goes to three different parameters at once: widthLow, crossoverLowMid and
        // mono.
        const std::string param = "<PARAM id=\"widthLow\" value=\"" + std::string (value) + "\"/><PARAM id=\"crossoverLowMid\" value=\"" + value + "\"/><PARAM id=\"mono\" value=\"" + value + "\"/>";

        loadState (processor, wrapText ("<PARAMETERS>" + param + "</PARAMETERS>"));
        expectLegal (processor, value);
        // Even after the tree's update has run, fixing the values must not have recorded an undo
        // step.
        processor.parameterTree.copyState(); // the tree's periodic update
        EXPECT_FALSE (processor.undoManager.canUndo()) << value;
        // The waiting slot must also hold only legal values once it becomes live.
        processor.toggleABSlot();
        expectLegal (processor, value);
    }
}

TEST (ABSwitch, KeepsBypassAndMonoAndBringsBackTheFirstSetAfterTwoSwitches)
{
    struct Case
    {
        const char* name;
        float bypass, mono;
    };

    const Case cases[] = { { "both off", 0, 0 }, { "Bypass on", 1, 0 }, { "Mono on", 0, 1 }, { "both on", 1, 1 } };

    for (const auto& c : cases)
    {
        TheKestrovaAudioProcessor processor;
        setParameterAsGesture (processor, ID::widthLow, 30.0f);
        setParameterAsGesture (processor, ID::crossoverLowMid, 500.0f);
        setParameterAsGesture (processor, ID::bypass, c.bypass);
        setParameterAsGesture (processor, ID::mono, c.mono);
        const auto first = ProcessorStateSnapshot::of (processor);

        processor.toggleABSlot();
        EXPECT_FALSE (processor.abActiveIsA) << c.name;
        // A slot that was never edited gives widthLow 100 and crossoverLowMid 300 once it is
        // switched in.
        EXPECT_EQ (valueOf (processor, ID::widthLow), 100.0f) << c.name;
        EXPECT_EQ (valueOf (processor, ID::crossoverLowMid), 300.0f) << c.name;
        EXPECT_EQ (valueOf (processor, ID::bypass), c.bypass) << c.name;
        EXPECT_EQ (valueOf (processor, ID::mono), c.mono) << c.name;
        EXPECT_FALSE (processor.undoManager.canUndo() || processor.undoManager.canRedo()) << c.name;
        // Each switch clears undo and redo and adds one to the generation.
        EXPECT_EQ (processor.stateGeneration, first.stateGeneration + 1) << c.name;

        processor.toggleABSlot();
        const auto back = ProcessorStateSnapshot::of (processor);
        EXPECT_TRUE (processor.abActiveIsA) << c.name;
        // After two switches, every parameter matches the first snapshot, Bypass and Mono
        // included.
        EXPECT_EQ (back.parameters, first.parameters) << c.name;
        EXPECT_FALSE (back.canUndo || back.canRedo) << c.name;
        EXPECT_EQ (back.stateGeneration, first.stateGeneration + 2) << c.name;
    }
}

TEST (ABSwitch, TheSetThatBecomesLiveTakesBypassAndMonoAsTheyAreNow)
{
    TheKestrovaAudioProcessor processor;
    setParameterAsGesture (processor, ID::widthLow, 30.0f);
    processor.toggleABSlot();
    setParameterAsGesture (processor, ID::bypass, 1.0f);
    setParameterAsGesture (processor, ID::mono, 1.0f);

    processor.toggleABSlot();
    EXPECT_EQ (valueOf (processor, ID::widthLow), 30.0f);
    EXPECT_EQ (valueOf (processor, ID::bypass), 1.0f);
    EXPECT_EQ (valueOf (processor, ID::mono), 1.0f);
    // The switch stored them with slot B as they were there.
    EXPECT_EQ (slotValue (processor.abSlotB, ID::bypass), 1.0f);
    // The live tree holds them too, so the next save stores them with slot A.
    EXPECT_EQ (slotValue (processor.parameterTree.copyState(), ID::bypass), 1.0f);
}

// A state either is refused and changes nothing, or loads and saves back a state
// that loads again to the same settings in both slots and the same audio. The
// framework's tree reads the first of two attributes of one name but saves the
// last, so a state that repeats one is refused.
TEST (SavedState, StatesThatLoadSaveBackOnesThatReloadAlike)
{
    // The values in the two slots differ from each other and from the defaults, so a mix-up
    // between the slots would show in the comparison.
    const std::string slotA = "<PARAM id=\"widthLow\" value=\"40\"/><PARAM id=\"integrity\" value=\"0\"/><PARAM id=\"crossoverLowMid\" value=\"500\"/>";
    const std::string slotB = "<PARAM id=\"widthHigh\" value=\"180\"/><PARAM id=\"perspective\" value=\"120\"/>";
    const auto withSlotA = [&] (const std::string& params)
    { return hostState ("", params + slotA, slotB); };

    struct Case
    {
        const char* name;
        std::string document;
        bool loads;
    };

    // A parameter that appears in two elements still loads. Any element that repeats one attribute
    // name is refused, whether root, slot, tree or parameter, and so is a base64 value followed by
    // a plain value.
    const Case cases[] = {
        { "slot A live", hostState (" activeSlot=\"A\"", slotA, slotB), true },
        { "slot B live", hostState (" activeSlot=\"B\"", slotA, slotB), true },
        { "a parameter in two elements", withSlotA ("<PARAM id=\"widthMid\" value=\"10\"/><PARAM id=\"widthMid\" value=\"160\"/>"), true },
        { "a parameter in two elements of the waiting slot", hostState ("", slotA, slotB + "<PARAM id=\"widthHigh\" value=\"20\"/>"), true },
        { "values outside their ranges", hostState (" activeSlot=\"B\"", "<PARAM id=\"widthLow\" value=\"250\"/>", "<PARAM id=\"crossoverLowMid\" value=\"-5\"/>"), true },
        { "an attribute that is not read", withSlotA ("<PARAM id=\"widthMid\" value=\"60\" unit=\"%\"/>"), true },
        { "a bare parameter tree", "<PARAMETERS>" + slotA + "</PARAMETERS>", true },
        { "value twice, the second not a number", withSlotA ("<PARAM id=\"widthMid\" value=\"60\" value=\"nan\"/>"), false },
        { "value twice, both numbers", withSlotA ("<PARAM id=\"widthMid\" value=\"60\" value=\"160\"/>"), false },
        { "value twice in the waiting slot", hostState ("", slotA, "<PARAM id=\"widthMid\" value=\"60\" value=\"nan\"/>"), false },
        { "id twice", withSlotA ("<PARAM id=\"widthMid\" id=\"widthHigh\" value=\"60\"/>"), false },
        { "value after its base64 form", withSlotA ("<PARAM id=\"widthMid\"" + base64ValueAttribute() + " value=\"60\"/>"), false },
        { "value twice in a bare parameter tree", "<PARAMETERS><PARAM id=\"widthMid\" value=\"60\" value=\"nan\"/></PARAMETERS>", false },
        { "attribute twice on a parameter tree", "<KestrovaHostState><ABSlotA><PARAMETERS value=\"1\" value=\"nan\">" + slotA + "</PARAMETERS></ABSlotA></KestrovaHostState>", false },
        { "attribute twice on a slot", "<KestrovaHostState><ABSlotA x=\"1\" x=\"2\"><PARAMETERS>" + slotA + "</PARAMETERS></ABSlotA></KestrovaHostState>", false },
        { "activeSlot twice", hostState (" activeSlot=\"B\" activeSlot=\"A\"", slotA, slotB), false },
    };

    for (const auto& c : cases)
    {
        TheKestrovaAudioProcessor first;
        giveStateOfItsOwn (first);
        const auto before = ProcessorStateSnapshot::of (first);
        loadState (first, wrapText (c.document));

        // For a refused state, the full snapshot must match, including both slots, the undo flags
        // and the generation.
        if (! c.loads)
        {
            EXPECT_EQ (ProcessorStateSnapshot::of (first), before) << c.name;
            continue;
        }

        // giveStateOfItsOwn switches once, so the generation goes from 2 to 3 on an accepted load.
        ASSERT_EQ (first.stateGeneration, before.stateGeneration + 1) << c.name;
        TheKestrovaAudioProcessor second;
        loadState (second, saveState (first));
        ASSERT_EQ (second.stateGeneration, 2) << c.name;

        // The renders are bit-identical only if the settings in both slots match exactly, not just
        // closely.
        const auto loaded = examine (first);
        const auto reloaded = examine (second);
        EXPECT_EQ (reloaded.activeIsA, loaded.activeIsA) << c.name;
        EXPECT_EQ (reloaded.live, loaded.live) << c.name;
        EXPECT_EQ (reloaded.waiting, loaded.waiting) << c.name;
        EXPECT_TRUE (ProcessorTestSupport::bitIdentical (reloaded.liveRender, loaded.liveRender)) << c.name;
        EXPECT_TRUE (ProcessorTestSupport::bitIdentical (reloaded.waitingRender, loaded.waitingRender)) << c.name;
    }
}

// Broken or foreign input must leave everything exactly as it was.
TEST (SavedState, MalformedInputChangesNothing)
{
    const auto toBytes = [] (const juce::MemoryBlock& block)
    { return std::string (static_cast<const char*> (block.getData()), block.getSize()); };
    const auto wrapped = [&] (const std::string& text)
    { return toBytes (wrapText (text)); };

    // A real save with widthHigh at 150, used as the base for the byte-level corruptions below.
    const auto validBytes = [&]
    {
        TheKestrovaAudioProcessor other;
        setParameter (other, ID::widthHigh, 150.0f);
        return toBytes (saveState (other));
    }();

    const auto withDeclaredLength = [&] (juce::uint32 length)
    {
        auto bytes = validBytes;
        setDeclaredLength (bytes, length);
        return bytes;
    };

    const auto slots = "<ABSlotA>" + params (5.0f) + "</ABSlotA><ABSlotB>" + params (6.0f) + "</ABSlotB>";
    const auto hostState = [&] (const std::string& inner)
    { return "<KestrovaHostState>" + inner + "</KestrovaHostState>"; };

    struct Case
    {
        const char* name;
        std::string bytes;
    };

    // A declared length equal to the whole block runs past the text that follows the header. As a
    // signed int, 0xfffffff0 is -16.
    const Case cases[] = {
        { "empty block", {} },
        { "a few random bytes", std::string ("\x13\x9a\x00\x41\xff\x07\x80", 7) },
        { "header only", validBytes.substr (0, 8) },
        { "wrong magic number", "XXXX" + validBytes.substr (4) },
        { "truncated content", validBytes.substr (0, validBytes.size() / 2) },
        { "declared length beyond the bytes", withDeclaredLength ((juce::uint32) validBytes.size()) },
        { "declared length zero", withDeclaredLength (0) },
        { "declared length negative", withDeclaredLength (0xfffffff0u) },
        { "plain XML without the binary header", params (5.0f) },
        { "XML not well formed", wrapped (hostState ("<ABSlotA><PARAMETERS></ABSlotA>")) },
        { "unclosed root", wrapped ("<KestrovaHostState>" + slots) },
        { "text that is not XML", wrapped ("activeSlot=B") },
        { "another root tag", wrapped ("<KestrovaHostStat>" + slots + "</KestrovaHostStat>") },
        { "slot used as root", wrapped ("<ABSlotA>" + params (5.0f) + "</ABSlotA>") },
        { "zero byte inside the text", wrapped (hostState (slots).insert (20, 1, '\0')) },
        // Malformed UTF-8 makes the framework's parser step past the end of its text.
        { "truncated UTF-8 sequence at the end", wrapped ("<PARAMETERS>\xf1"
                                                          "ab") },
        { "invalid UTF-8 inside a value", wrapped ("<PARAMETERS><PARAM id=\"widthLow\" value=\"5\xff\"/></PARAMETERS>") },
        { "overlong UTF-8", wrapped ("<PARAMETERS><PARAM id=\"widthLow\" value=\"5\xc0\xaf\"/></PARAMETERS>") },
        { "UTF-16 surrogate", wrapped ("<PARAMETERS><PARAM id=\"widthLow\" value=\"\xed\xa0\x80\"/></PARAMETERS>") },
        // A processing instruction followed by text inside an element makes the
        // framework's parser loop forever while its memory grows.
        { "processing instruction before text", wrapped ("<STATE><?x?>a</STATE>") },
        { "processing instruction in a slot", wrapped (hostState ("<ABSlotA><?x?>" + params (5.0f) + "</ABSlotA>")) },
        { "processing instruction after a declaration", wrapped ("<?xml version=\"1.0\"?><PARAMETERS><?x?>a</PARAMETERS>") },
        { "unterminated declaration", wrapped ("<?xml version=\"1.0\"<PARAMETERS/>") },
        // The framework's parser recurses once per level and runs out of stack.
        { "nesting deeper than the stack", wrapped (juce::String::repeatedString ("<a>", 200000).toStdString()) },
        { "a value that is not a number", wrapped ("<PARAMETERS><PARAM id=\"widthLow\" value=\"nan\"/></PARAMETERS>") },
        // The framework's tree has no place for text: it would drop it, and load the rest.
        { "text in a slot", wrapped (hostState ("<ABSlotA>" + params (5.0f) + "x</ABSlotA><ABSlotB>" + params (6.0f) + "</ABSlotB>")) },
        { "text among the parameters", wrapped ("<PARAMETERS>x<PARAM id=\"widthLow\" value=\"5\"/></PARAMETERS>") },
    };

    for (const auto& c : cases)
    {
        TheKestrovaAudioProcessor processor;
        giveStateOfItsOwn (processor);
        const auto before = ProcessorStateSnapshot::of (processor);

        // Each load is timed, so a slow path fails the test instead of passing. A load that never
        // returns is handled by the next test.
        const auto start = std::chrono::steady_clock::now();
        processor.setStateInformation (c.bytes.data(), (int) c.bytes.size());
        const auto elapsed = std::chrono::steady_clock::now() - start;

        EXPECT_EQ (ProcessorStateSnapshot::of (processor), before) << c.name;
        EXPECT_LT (elapsed, std::chrono::milliseconds (500)) << c.name;
    }
}

// Inputs on which the framework's parser never returns. That would hang the whole
// test program, so this watches each load from outside and ends the program rather
// than wait for ever.
TEST (SavedState, InputsThatHangTheFrameworkParserFinishQuickly)
{
    const std::string documents[] = {
        "<STATE><?x?>a</STATE>",
        "<!DOCTYPE PARAMETERS [ <!ENTITY a \"x\" > <!ENTITY b \"yyyyy&a;&a;&a;\" > ]>"
        "<PARAMETERS><PARAM id=\"widthLow\" value=\"&b;\"/></PARAMETERS>",
    };

    for (const auto& document : documents)
    {
        auto bytes = wrapText (document);
        // The promise is shared, and the bytes are copied into the thread, so neither depends on
        // objects that only this loop owns.
        auto done = std::make_shared<std::promise<void>>();
        auto finished = done->get_future();

        std::thread loader ([bytes, done]
            {
            TheKestrovaAudioProcessor processor;
            processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
            done->set_value(); });

        // A thread that never returns cannot be joined, and destroying it while it is still
        // joinable would terminate the program anyway. std::_Exit ends the process at once,
        // without running destructors.
        if (finished.wait_for (std::chrono::seconds (1)) != std::future_status::ready)
        {
            std::fprintf (stderr, "Loading %s did not finish within a second\n", document.c_str());
            std::_Exit (1);
        }

        // The processor is deleted on the loader's thread after the load; left running,
        // that thread could still be at it when the program ends.
        loader.join();
    }
}

TEST (SavedState, RandomMutationsNeverLeaveAnIllegalSetting)
{
    // Both slots hold random values, so a mutation in either one reaches real settings.
    juce::MemoryBlock valid;
    {
        TheKestrovaAudioProcessor saver;
        juce::Random values (3);
        randomise (saver, values);
        saver.toggleABSlot();
        randomise (saver, values);
        valid = saveState (saver);
    }

    // Characters that move an XML parser between its states.
    const char syntax[] = "<>/?!=\"'&;#x- \n[]PARAMSlotvue0123456789.\xc3\xa9\xff";
    juce::Random random (0x5eed);
    // One processor takes every round, so each bad load also follows whatever earlier loads left
    // behind.
    TheKestrovaAudioProcessor processor;

    for (int round = 0; round < 4000; ++round)
    {
        auto bytes = std::string (static_cast<const char*> (valid.getData()), valid.getSize());

        // Makes one to four edits, and stops early once the bytes are empty because no position
        // can be drawn then.
        for (int edits = 1 + random.nextInt (4); --edits >= 0 && ! bytes.empty();)
        {
            const auto at = (size_t) random.nextInt ((int) bytes.size());
            // Half of the characters come from the syntax set and half are any byte value.
            const auto c = random.nextBool() ? syntax[random.nextInt ((int) sizeof (syntax) - 1)] : (char) random.nextInt (256);

            switch (random.nextInt (4))
            {
                case 0:
                    bytes[at] = c;
                    break;
                case 1:
                    bytes.insert (at, 1, c);
                    break;
                case 2:
                    bytes.erase (at, 1 + (size_t) random.nextInt (8));
                    break;
                default:
                    bytes.resize (at);
                    break;
            }
        }

        // Mostly keep the declared length right, so that the text reaches the parser.
        if (bytes.size() > 9 && random.nextInt (4) != 0)
            setDeclaredLength (bytes, (juce::uint32) (bytes.size() - 9));

        processor.setStateInformation (bytes.data(), (int) bytes.size());
        // The state is saved as well, so each mutated load also goes through the save path.
        saveState (processor);
        expectLegal (processor, "round " + std::to_string (round));

        // The assertions in expectLegal end only that helper, so this stops the rounds after the
        // first illegal setting.
        if (HasFatalFailure())
            return;
    }
}

// Attributes and elements put into a saved document at random: whatever loads
// saves back a state that loads to the same settings in both slots.
TEST (SavedState, RandomInsertionsThatLoadSaveBackAStateThatReloadsAlike)
{
    std::string text;
    {
        TheKestrovaAudioProcessor saver;
        juce::Random values (3);
        randomise (saver, values);
        saver.toggleABSlot();
        randomise (saver, values);
        text = savedDocument (saver)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
    }

    // Repeated value or id attributes and the base64 form lead to a refusal. Extra PARAM, ABSlotA
    // and PARAMETERS elements can still load.
    const std::string insertions[] = { " value=\"nan\"", " value=\"12\"", " id=\"widthHigh\"", " activeSlot=\"A\"", base64ValueAttribute(), " x=\"1\"", "<PARAM id=\"widthLow\" value=\"3\"/>", "<ABSlotA/>", "<PARAMETERS/>" };
    juce::Random random (0x5eed);
    int loaded = 0;

    for (int round = 0; round < 2000; ++round)
    {
        auto document = text;

        // Each goes where an attribute or an element may start: before a '/', a '>' or a space.
        for (int edits = 1 + random.nextInt (3); --edits >= 0;)
        {
            std::vector<size_t> places;

            // The places are found again before each insertion, because every insertion shifts the
            // offsets after it.
            for (size_t i = 0; i < document.size(); ++i)
                if (document[i] == '/' || document[i] == '>' || document[i] == ' ')
                    places.push_back (i);

            document.insert (places[(size_t) random.nextInt ((int) places.size())], insertions[random.nextInt ((int) std::size (insertions))]);
        }

        TheKestrovaAudioProcessor first;
        loadState (first, wrapText (document));

        // The generation stays at 1 only when the load was refused.
        if (first.stateGeneration == 1)
            continue;

        ++loaded;
        TheKestrovaAudioProcessor second;
        loadState (second, saveState (first));
        ASSERT_EQ (second.stateGeneration, 2) << document;
        ASSERT_EQ (second.abActiveIsA, first.abActiveIsA) << document;
        ASSERT_EQ (ProcessorStateSnapshot::of (second).parameters, ProcessorStateSnapshot::of (first).parameters) << document;
        // After both instances switch, their waiting slots are live and must match too.
        first.toggleABSlot();
        second.toggleABSlot();
        ASSERT_EQ (ProcessorStateSnapshot::of (second).parameters, ProcessorStateSnapshot::of (first).parameters) << document;
    }

    // Not a test of refusals alone.
    EXPECT_GT (loaded, 100);
}
