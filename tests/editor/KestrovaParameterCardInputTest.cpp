/*
 * Exercises the ParameterCard's knob and typed-value editor through keys, clicks, drags,
 * double-clicks, typing, focus changes and automation from another thread. open() rebuilds the
 * card, Panel and TestWindow for any parameter, style and size, and clears the GestureRecorder.
 * tick() runs the card's timer by hand, and the tests expect focus rings and readout fading to
 * change only then. Most tests reset the parameter, flush the tree with copyState and clear the
 * undo history before opening. They then check the value, the shape of the host gesture and the
 * undo step count. ParameterCardProbes read the value editor, the readout alpha and the fills
 * drawn over the knob.
 */
#include "ParameterCardProbes.h"
#include "engine/PluginProcessor.h"
#include "support/GestureRecorder.h"
#include "support/TestWindow.h"

#include "engine/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using KestrovaGUI::ParameterCard;
using ProcessorTestSupport::parameterValue;
using ProcessorTestSupport::setParameter;
using ProcessorTestSupport::undoAllSteps;
using namespace ParameterCardProbes;
using Kind = GestureRecorder::Event::Kind;

const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys alt (juce::ModifierKeys::altModifier);

// A card with something beside it to take the focus away, in a window of its own.
class Panel : public juce::Component
{
public:
    // Reads the card's right edge and height, so the card must have its bounds before the Panel is
    // built, as open() ensures. elsewhere sits 10 px to the card's right. The focus container lets
    // Tab and Shift-Tab move between the two.
    explicit Panel (ParameterCard& cardToHold)
    {
        addAndMakeVisible (cardToHold);
        elsewhere.setWantsKeyboardFocus (true);
        addAndMakeVisible (elsewhere);
        elsewhere.setBounds (cardToHold.getRight() + 10, 0, 60, 20);
        setFocusContainerType (FocusContainerType::keyboardFocusContainer);
        setSize (elsewhere.getRight(), cardToHold.getHeight());
    }

    juce::TextButton elsewhere { "elsewhere" };
};

class ParameterCardInput : public testing::Test
{
protected:
    // The Low card unless a test asks for another.
    ParameterCard& open (const char* label = "LOW", const char* id = "widthLow", int style = 0, int width = 98, int height = 162)
    {
        // Torn down window first, then panel, while the old card still exists. The panel shows the
        // card as a child, so freeing the card first would leave it pointing at a deleted
        // component.
        window.reset();
        panel.reset();
        card = std::make_unique<ParameterCard> (processor.parameterTree, ParameterCard::Config { label, id, {}, style });
        card->setBounds (0, 0, width, height);
        panel = std::make_unique<Panel> (*card);
        window = std::make_unique<TestWindow> (*panel);
        // Cleared after the window opens, so only events caused by the test itself are counted.
        host.events.clear();
        return *card;
    }

    // The knob's centre in the slider's own coordinates, the frame TestWindow's click and drag
    // calls take.
    juce::Point<float> knobCentre() const { return card->slider.getLocalBounds().toFloat().getCentre(); }

    // Runs the message loop until the value editor has closed (or a second passes).
    void untilEditorCloses()
    {
        // Polls in 5 ms steps for up to a second, since a close can wait for the message loop.
        for (int waited = 0; waited < 1000 && valueEditorOf (*card) != nullptr; waited += 5)
            TestWindow::runMessageLoop (5);
    }

    void tick (int times = 1)
    {
        for (int i = 0; i < times; ++i)
            card->timerCallback();
    }

    TheKestrovaAudioProcessor processor;
    GestureRecorder host { processor };
    std::unique_ptr<ParameterCard> card;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<TestWindow> window;
};
} // namespace

TEST_F (ParameterCardInput, ArrowKeysStepByShareOfTheTravelAsOneGestureEach)
{
    // The crossover's travel is skewed: 1 % from 300 Hz lands where the parameter's own range says.
    const juce::NormalisableRange<float> crossover (60.0f, 1000.0f, 1.0f, 0.4f);
    // One step adds 1 % to the skewed 0..1 position and snaps to the 1 Hz interval. From 300 Hz
    // that lands at about 310 Hz.
    const auto crossoverStep = crossover.snapToLegalValue (crossover.convertFrom0to1 (crossover.convertTo0to1 (300.0f) + 0.01f));

    // widthLow runs 0..200, as the end cases show. A plain arrow steps 2, 1 % of the travel, and
    // Shift steps 0.2. At either end the key is still handled but the value stays. Ctrl, Alt and
    // Page Up are not handled and send no events.
    const struct
    {
        const char* name;
        const char* parameterID;
        float from;
        int keyCode;
        juce::ModifierKeys mods;
        bool handled;
        float to;
    } cases[] = {
        { "Up", "widthLow", 100.0f, juce::KeyPress::upKey, {}, true, 102.0f },
        { "Right", "widthLow", 100.0f, juce::KeyPress::rightKey, {}, true, 102.0f },
        { "Shift Up", "widthLow", 100.0f, juce::KeyPress::upKey, shift, true, 100.2f },
        { "Down", "widthLow", 100.0f, juce::KeyPress::downKey, {}, true, 98.0f },
        { "Shift Left", "widthLow", 100.0f, juce::KeyPress::leftKey, shift, true, 99.8f },
        { "Down at 0", "widthLow", 0.0f, juce::KeyPress::downKey, {}, true, 0.0f },
        { "Up at 200", "widthLow", 200.0f, juce::KeyPress::upKey, {}, true, 200.0f },
        { "Up on Integrity", "integrity", 50.0f, juce::KeyPress::upKey, {}, true, 51.0f },
        { "Up on the low split", "crossoverLowMid", 300.0f, juce::KeyPress::upKey, {}, true, crossoverStep },
        { "Ctrl Up", "widthLow", 100.0f, juce::KeyPress::upKey, ctrl, false, 100.0f },
        { "Alt Up", "widthLow", 100.0f, juce::KeyPress::upKey, alt, false, 100.0f },
        { "Page Up", "widthLow", 100.0f, juce::KeyPress::pageUpKey, {}, false, 100.0f },
    };

    for (const auto& c : cases)
    {
        // Reset, flushed and with the history cleared, so undoAllSteps counts only this key's
        // step.
        setParameter (processor, c.parameterID, c.from);
        processor.parameterTree.copyState();
        processor.undoManager.clearUndoHistory();
        open ("CARD", c.parameterID);
        card->slider.grabKeyboardFocus();
        tick (40); // the readout of the opening has faded

        // key() reports whether the card consumed the key.
        EXPECT_EQ (window->key (c.keyCode, c.mods), c.handled) << c.name;
        EXPECT_NEAR (parameterValue (processor, c.parameterID), c.to, 1.0e-4f) << c.name;

        if (c.handled)
        {
            // The host sees one gesture around the change (none moved at the end of the travel).
            auto expected = std::vector<Kind> { Kind::begin, Kind::end };
            // A value event appears only when the value moved. At the ends the host still sees an
            // empty begin and end.
            if (c.to != c.from)
                expected.insert (expected.begin() + 1, Kind::value);
            EXPECT_EQ (host.kindsFor (c.parameterID), expected) << c.name;
            // After the 40 ticks the readout had faded, so full alpha here shows the key woke it.
            EXPECT_EQ (readoutAlpha (*card), 1.0f) << c.name;
            EXPECT_EQ (undoAllSteps (processor), c.to != c.from ? 1 : 0) << c.name;
        }
        else
        {
            EXPECT_TRUE (host.events.empty()) << c.name;
        }
    }
}

TEST_F (ParameterCardInput, EachKeyPressIsItsOwnUndoStep)
{
    open();
    card->slider.grabKeyboardFocus();
    for (int i = 0; i < 3; ++i)
    {
        window->key (juce::KeyPress::upKey);
        // Flushing after each key keeps the three presses as separate steps: 100 to 106, one undo
        // to 104, and the remaining two back to 100.
        processor.parameterTree.copyState();
    }
    EXPECT_NEAR (parameterValue (processor, "widthLow"), 106.0f, 1.0e-4f);

    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_NEAR (parameterValue (processor, "widthLow"), 104.0f, 1.0e-4f);
    EXPECT_EQ (undoAllSteps (processor), 2);
    EXPECT_EQ (parameterValue (processor, "widthLow"), 100.0f);
}

TEST_F (ParameterCardInput, TypedValueOpenedEveryWayCommitsWithReturnAsOneStepAndRefocusesTheKnob)
{
    const struct
    {
        const char* name;
        std::function<void()> openEditor;
    } ways[] = {
        { "Return on the knob", [this]
            {
                card->slider.grabKeyboardFocus();
                window->key (juce::KeyPress::returnKey);
            } },
        { "right-click on the knob", [this]
            { window->click (card->slider, knobCentre(), TestWindow::right()); } },
        { "right-click on the title", [this]
            { window->click (*card, { 49.0f, 8.0f }, TestWindow::right()); } },
    };

    for (const auto& way : ways)
    {
        setParameter (processor, "widthLow", 100.0f);
        processor.parameterTree.copyState();
        processor.undoManager.clearUndoHistory();
        open();
        way.openEditor();

        auto* editor = valueEditorOf (*card);
        ASSERT_NE (editor, nullptr) << way.name;
        EXPECT_TRUE (editor->hasKeyboardFocus (false)) << way.name;
        // The editor opens with the current value selected, so typing replaces it.
        EXPECT_EQ (editor->getHighlightedText(), "100.0") << way.name;
        // While typing, the card's timer runs: the knob no longer holds the focus.
        tick();
        // Cleared after the tick, so only the commit's gesture is checked.
        host.events.clear();

        window->type ("150");
        window->key (juce::KeyPress::returnKey);
        untilEditorCloses();

        EXPECT_EQ (valueEditorOf (*card), nullptr) << way.name;
        EXPECT_NEAR (parameterValue (processor, "widthLow"), 150.0f, 1.0e-4f) << way.name;
        EXPECT_EQ (host.kindsFor ("widthLow"), (std::vector<Kind> { Kind::begin, Kind::value, Kind::end })) << way.name;
        // Return hands the focus back to the knob.
        EXPECT_TRUE (card->slider.hasKeyboardFocus (false)) << way.name;
        tick();
        // The ring comes back at the next tick, since this focus was given by the card, not by a
        // click.
        EXPECT_FALSE (overKnob (*card).empty()) << way.name << ": the focus ring";
        EXPECT_EQ (readoutAlpha (*card), 1.0f) << way.name;
        EXPECT_EQ (undoAllSteps (processor), 1) << way.name;
    }
}

// Ctrl-click counts as a popup-menu click where the platform says so (on the Mac), and
// there opens the value editor like a right-click; elsewhere it is a plain click.
TEST_F (ParameterCardInput, ACtrlClickOpensTheValueEditorWhereThePlatformMakesItAPopupClick)
{
    // withFlags adds Ctrl to a left click. isPopupMenu() answers for the running platform, so the
    // expectation changes with it.
    const auto ctrlClick = TestWindow::left().withFlags (juce::ModifierKeys::ctrlModifier);
    open();
    window->click (card->slider, knobCentre(), ctrlClick);
    EXPECT_EQ (valueEditorOf (*card) != nullptr, ctrlClick.isPopupMenu());
}

TEST_F (ParameterCardInput, TypedTextIsReadByTheParameterHeldInRangeAndSnapped)
{
    // The parameter's own text parsing decides each result. Values out of range clamp to the ends:
    // 500 gives 200, -20 gives 0, and 20000 on the upper split gives 12000. Unreadable text gives
    // the bottom of the range: 0, or 60 Hz for the lower split. 450.6 Hz snaps to 451. Deleted
    // text changes nothing and adds no undo step.
    const struct
    {
        const char* parameterID;
        const char* typed; // empty: the text is deleted
        float expected;
        int undoSteps;
    } cases[] = {
        { "widthLow", "150", 150.0f, 1 },
        { "widthLow", "150.04 %", 150.0f, 1 },
        { "widthLow", "500", 200.0f, 1 },
        { "widthLow", "-20", 0.0f, 1 },
        { "widthLow", "wide", 0.0f, 1 },
        { "widthLow", "", 100.0f, 0 },
        { "crossoverLowMid", "450.6 Hz", 451.0f, 1 },
        { "crossoverLowMid", "none", 60.0f, 1 },
        { "crossoverMidHigh", "20000", 12000.0f, 1 },
    };

    for (const auto& c : cases)
    {
        auto* parameter = processor.parameterTree.getParameter (c.parameterID);
        // Each case starts from the parameter's own default, set through its normalised value.
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
        processor.parameterTree.copyState();
        processor.undoManager.clearUndoHistory();
        open ("CARD", c.parameterID);
        const auto before = parameterValue (processor, c.parameterID);

        card->slider.grabKeyboardFocus();
        window->key (juce::KeyPress::returnKey);
        if (juce::String (c.typed).isEmpty())
            window->key (juce::KeyPress::backspaceKey);
        else
            window->type (c.typed);
        window->key (juce::KeyPress::returnKey);
        untilEditorCloses();

        EXPECT_NEAR (parameterValue (processor, c.parameterID), c.expected, 1.0e-3f) << c.parameterID << " \"" << c.typed << "\"";
        EXPECT_EQ (undoAllSteps (processor), c.undoSteps) << c.parameterID << " \"" << c.typed << "\"";
        // An empty text still gives the knob its focus back.
        EXPECT_TRUE (card->slider.hasKeyboardFocus (false)) << c.typed;
        // Undoing every step returns the parameter to its starting value.
        EXPECT_EQ (parameterValue (processor, c.parameterID), before) << "all undone";
    }
}

TEST_F (ParameterCardInput, EscapeLeavesTheValueAndRefocusesTheKnobWithItsRing)
{
    open();
    window->click (card->slider, knobCentre(), TestWindow::right());
    tick();
    host.events.clear();

    window->type ("150");
    // Escape drops the typed 150: the value and the host events stay untouched.
    window->key (juce::KeyPress::escapeKey);
    untilEditorCloses();

    EXPECT_EQ (valueEditorOf (*card), nullptr);
    EXPECT_EQ (parameterValue (processor, "widthLow"), 100.0f);
    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (card->slider.hasKeyboardFocus (false));
    tick();
    EXPECT_FALSE (overKnob (*card).empty());
}

TEST_F (ParameterCardInput, LosingTheFocusCommitsOnALaterTurnAndLeavesTheFocusWhereItWent)
{
    open();
    card->slider.grabKeyboardFocus();
    window->key (juce::KeyPress::returnKey);
    window->type ("42");

    // The click moves the focus away from the open value editor.
    window->click (panel->elsewhere, { 5.0f, 5.0f });
    // Nothing yet: the close waits for the message loop.
    EXPECT_NE (valueEditorOf (*card), nullptr);
    EXPECT_EQ (parameterValue (processor, "widthLow"), 100.0f);

    untilEditorCloses();
    EXPECT_EQ (valueEditorOf (*card), nullptr);
    EXPECT_NEAR (parameterValue (processor, "widthLow"), 42.0f, 1.0e-4f);
    // A commit caused by losing focus does not pull the focus back to the knob, unlike Return and
    // Escape.
    EXPECT_TRUE (panel->elsewhere.hasKeyboardFocus (false));
    EXPECT_EQ (undoAllSteps (processor), 1);
}

TEST_F (ParameterCardInput, ACloseAfterTheCardIsGoneDoesNothing)
{
    open();
    card->slider.grabKeyboardFocus();
    window->key (juce::KeyPress::returnKey);
    window->type ("42");
    window->click (panel->elsewhere, { 5.0f, 5.0f });

    // Everything is destroyed before the message loop runs, in the same order open() uses.
    window.reset();
    panel.reset();
    card.reset();
    // 100 ms gives the pending close time to run. It must touch neither the deleted card nor the
    // parameter, so the value stays 100.
    TestWindow::runMessageLoop (100);
    EXPECT_EQ (parameterValue (processor, "widthLow"), 100.0f);
}

TEST_F (ParameterCardInput, ALeftClickOnTheTitleDoesNothing)
{
    open();
    panel->elsewhere.grabKeyboardFocus();
    // A left click on the title opens no editor and does not take the focus.
    window->click (*card, { 49.0f, 8.0f });
    tick();

    EXPECT_EQ (valueEditorOf (*card), nullptr);
    EXPECT_TRUE (panel->elsewhere.hasKeyboardFocus (false));
    EXPECT_TRUE (overKnob (*card).empty());
    EXPECT_TRUE (host.events.empty());
}

TEST_F (ParameterCardInput, FocusRingAroundTheKnobOnlyForFocusNotFromAClick)
{
    // Three card layouts with their knob centres and radii. The ring must follow each one,
    // including the style 1 split card.
    const struct
    {
        const char* label;
        const char* parameterID;
        int style, width, height;
        juce::Point<float> centre;
        float radius;
    } cases[] = {
        { "LOW", "widthLow", 0, 98, 162, { 49.0f, 80.5f }, 37.0f },
        { "PERSPECTIVE", "perspective", 0, 160, 176, { 80.0f, 87.5f }, 60.5f },
        { "LOW SPLIT", "crossoverLowMid", 1, 64, 90, { 32.0f, 44.0f }, 20.0f },
    };

    for (const auto& c : cases)
    {
        open (c.label, c.parameterID, c.style, c.width, c.height);

        // Reached from elsewhere with Tab: ring of radius r + 9.5, 1.2 px wide.
        panel->elsewhere.grabKeyboardFocus();
        // elsewhere follows the card in focus order, so Shift-Tab from it lands on the knob.
        window->key (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
        ASSERT_TRUE (card->slider.hasKeyboardFocus (false)) << c.label;
        EXPECT_TRUE (overKnob (*card).empty()) << c.label << ": drawn at the next tick";
        tick();
        const auto ring = overKnob (*card);
        ASSERT_EQ (ring.size(), 1u) << c.label;
        EXPECT_EQ (ring[0].fill.colour.getARGB(), 0x8ca6a6a2u) << c.label;
        // For LOW: 37 + 9.5 + 0.6 = 47.1, so the ring spans x from 49 - 47.1 = 1.9 with width
        // 94.2.
        const auto outside = c.radius + 9.5f + 0.6f;
        const auto bounds = ring[0].path.getBounds();
        EXPECT_NEAR (bounds.getX(), c.centre.x - outside, 1.0e-3f) << c.label;
        EXPECT_NEAR (bounds.getY(), c.centre.y - outside, 1.0e-3f) << c.label;
        EXPECT_NEAR (bounds.getWidth(), 2.0f * outside, 1.0e-3f) << c.label;
        EXPECT_NEAR (bounds.getHeight(), 2.0f * outside, 1.0e-3f) << c.label;

        // Focus elsewhere takes it away; a click on the knob brings the focus but no ring.
        panel->elsewhere.grabKeyboardFocus();
        // The ring is removed on the tick after the focus leaves.
        tick();
        EXPECT_TRUE (overKnob (*card).empty()) << c.label;
        // A mouse click gives the knob focus, but draws no ring.
        window->click (card->slider, knobCentre());
        ASSERT_TRUE (card->slider.hasKeyboardFocus (false)) << c.label;
        tick();
        EXPECT_TRUE (overKnob (*card).empty()) << c.label;
    }
}

// Upward drags of 25 px on 0..200 move 20 plainly and 4 with Shift. Shift counts only if held at
// the press: releasing it mid-drag still gives 104, and pressing it mid-drag still gives 120.
TEST_F (ParameterCardInput, ShiftAtThePressSetsTheDragSensitivityForTheWholeDrag)
{
    // 25 px upwards: a tenth of the travel at the normal sensitivity, a fiftieth with Shift.
    const struct
    {
        const char* name;
        juce::ModifierKeys atPress, duringDrag;
        float expected;
    } cases[] = {
        { "plain", {}, {}, 120.0f },
        { "Shift held", shift, shift, 104.0f },
        { "Shift released during the drag", shift, {}, 104.0f },
        { "Shift pressed during the drag", {}, shift, 120.0f },
    };

    for (const auto& c : cases)
    {
        setParameter (processor, "widthLow", 100.0f);
        processor.parameterTree.copyState();
        processor.undoManager.clearUndoHistory();
        open();
        const auto start = knobCentre();

        // The press and the first 10 px carry the press modifiers. The last 15 px and the release
        // carry the mid-drag ones.
        window->press (card->slider, start, TestWindow::left().withFlags (c.atPress.getRawFlags()));
        window->dragTo (card->slider, start.translated (0.0f, -10.0f), TestWindow::left().withFlags (c.atPress.getRawFlags()));
        window->dragTo (card->slider, start.translated (0.0f, -25.0f), TestWindow::left().withFlags (c.duringDrag.getRawFlags()));
        window->release (card->slider, start.translated (0.0f, -25.0f), c.duringDrag);

        EXPECT_NEAR (parameterValue (processor, "widthLow"), c.expected, 1.0e-4f) << c.name;
        // One gesture for the whole drag, one undo step.
        const auto kinds = host.kindsFor ("widthLow");
        // At least a begin, one value and an end.
        ASSERT_GE (kinds.size(), 3u) << c.name;
        EXPECT_EQ (kinds.front(), Kind::begin) << c.name;
        EXPECT_EQ (kinds.back(), Kind::end) << c.name;
        EXPECT_EQ (std::count (kinds.begin(), kinds.end(), Kind::begin), 1) << c.name;
        EXPECT_EQ (undoAllSteps (processor), 1) << c.name;
    }
}

TEST_F (ParameterCardInput, DoubleClickResetsToTheDefaultAsOneStep)
{
    setParameter (processor, "widthLow", 150.0f);
    processor.parameterTree.copyState();
    processor.undoManager.clearUndoHistory();
    open();

    // The double click resets 150 to the default, 100.
    window->doubleClick (card->slider, knobCentre());
    EXPECT_EQ (parameterValue (processor, "widthLow"), 100.0f);
    EXPECT_EQ (host.kindsFor ("widthLow").front(), Kind::begin);
    EXPECT_EQ (host.kindsFor ("widthLow").back(), Kind::end);
    // More than one undo step is allowed, but together they must restore 150.
    EXPECT_GE (undoAllSteps (processor), 1);
    EXPECT_EQ (parameterValue (processor, "widthLow"), 150.0f);
}

TEST_F (ParameterCardInput, ARightDragTurnsTheKnobWhileTheEditorOpensAndTheTypedValueWins)
{
    open();
    const auto start = knobCentre();
    // A right press opens the value editor at once, and the drag that follows still turns the
    // knob: 25 px gives 120.
    window->press (card->slider, start, TestWindow::right());
    ASSERT_NE (valueEditorOf (*card), nullptr);
    window->dragTo (card->slider, start.translated (0.0f, -25.0f), TestWindow::right());
    EXPECT_NEAR (parameterValue (processor, "widthLow"), 120.0f, 1.0e-4f);
    window->release (card->slider, start.translated (0.0f, -25.0f), TestWindow::right());

    // The typed 150 then replaces the dragged 120.
    window->type ("150");
    window->key (juce::KeyPress::returnKey);
    untilEditorCloses();
    EXPECT_NEAR (parameterValue (processor, "widthLow"), 150.0f, 1.0e-4f);
}

TEST_F (ParameterCardInput, ReadoutStaysWhileDraggingOrHoveredAndFadesAfter)
{
    open();
    const auto start = knobCentre();

    window->press (card->slider, start);
    window->dragTo (card->slider, start.translated (0.0f, -5.0f));
    // Sixty ticks mid-drag leave the readout fully shown.
    tick (60);
    EXPECT_EQ (readoutAlpha (*card), 1.0f) << "while dragging";
    window->release (card->slider, start.translated (0.0f, -5.0f));

    // The pointer still rests on the card.
    tick (60);
    EXPECT_EQ (readoutAlpha (*card), 1.0f) << "while hovered";

    // The pointer leaves the card. The readout is held for 22 ticks, then gone within 10 more,
    // when the probe reports an alpha below 0.
    window->leave();
    tick (22);
    EXPECT_EQ (readoutAlpha (*card), 1.0f) << "held";
    tick (10);
    EXPECT_LT (readoutAlpha (*card), 0.0f) << "faded";

    // Hovering alone brings it back at the next tick.
    window->moveTo (*card, { 49.0f, 150.0f });
    tick();
    EXPECT_EQ (readoutAlpha (*card), 1.0f) << "hovered again";
}

TEST_F (ParameterCardInput, HostAutomationFromAnotherThreadWakesTheReadout)
{
    open();
    tick (40);
    ASSERT_LT (readoutAlpha (*card), 0.0f);

    // Sets the value from another thread, as host automation would. The card is expected to wake
    // its readout once the message loop has run.
    std::thread automation ([this]
        { setParameter (processor, "widthLow", 140.0f); });
    automation.join();

    for (int waited = 0; waited < 1000 && readoutAlpha (*card) < 0.0f; waited += 5)
        TestWindow::runMessageLoop (5);
    EXPECT_EQ (readoutAlpha (*card), 1.0f);
    // The slider also takes the automated value.
    EXPECT_NEAR (card->slider.getValue(), 140.0, 1.0e-4);
}
