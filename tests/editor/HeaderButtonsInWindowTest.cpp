/*
 * Checks the editor's undo, redo and A/B compare header buttons against the processor's undo
 * history and active slot, inside a real test window. The fixture opens an editor on its own
 * processor and wraps it in a TestWindow. Its tick() clears the recorded repaints, runs one timer
 * callback and reports, by component ID, which buttons' bounds were repainted. Tests change the
 * processor through gestures, undo manager calls or slot toggles, or click through the window,
 * then assert both the buttons' state and that only buttons whose state changed were redrawn.
 */
#include "editor/PluginEditor.h"
#include "engine/KestrovaParameters.h"
#include "engine/ProcessorStateSnapshot.h"
#include "support/HostedEditor.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
using KestrovaParameters::ID::widthLow;

// The header buttons as the window shows them, with the canvas at scale 1 in the
// window's top-left corner, so canvas and window coordinates agree.
class HeaderButtons : public testing::Test
{
protected:
    // Must run before clickOn, repainted or tick, which all dereference editor and window.
    // Resetting the repaints last drops the opening paint, so the first tick reports only what
    // that tick drew.
    void open()
    {
        editor = openEditor (processor);
        window = std::make_unique<TestWindow> (*editor);
        window->resetRepaints();
    }

    void clickOn (juce::Component& button)
    {
        // Aims at the button's centre in its own coordinates, so the click lands on it wherever it
        // sits in the header.
        window->click (button, button.getLocalBounds().getCentre().toFloat());
    }

    // Compares the button's bounds directly with the window's repaint areas, with no conversion,
    // which holds only while the canvas sits at the window's origin at scale 1.
    bool repainted (const juce::Component& button) const { return window->repaintedAreas().intersectsRectangle (button.getBounds()); }

    // One tick, and which of the three buttons it repainted.
    juce::String tick()
    {
        window->resetRepaints();
        // The timer is called by hand, so each test decides exactly when the editor polls the
        // processor.
        editor->timerCallback();
        juce::StringArray touched;
        // The fixed order undo, redo, abCompare makes the joined result read, for example, "undo
        // redo" when both change. The casts give the initializer list a single element type.
        for (auto* button : { static_cast<juce::Component*> (&editor->undoButton), static_cast<juce::Component*> (&editor->redoButton), static_cast<juce::Component*> (&editor->abCompareButton) })
            if (repainted (*button))
                touched.add (button->getComponentID());
        // Empty when the tick repainted none of the three buttons.
        return touched.joinIntoString (" ");
    }

    // Declared before editor and window, so members are destroyed in reverse: window first, then
    // editor, then the processor it points at.
    TheKestrovaAudioProcessor processor;
    HostedEditor editor;
    std::unique_ptr<TestWindow> window;
};
} // namespace

// Each case sets up a processor before any editor exists, so the buttons must take their state
// from the processor at construction, not from a later tick.
TEST_F (HeaderButtons, FirstPaintShowsTheHistoryAndTheLiveSlot)
{
    struct Case
    {
        const char* name;
        std::function<void (TheKestrovaAudioProcessor&)> before;
        bool canUndo, canRedo, aActive;
    };

    // "one change undone" expects undo off and redo on. "slot B live" expects the toggle to leave
    // both off and A inactive.
    const Case cases[] = {
        { "fresh", [] (TheKestrovaAudioProcessor&) {}, false, false, true },
        { "one change", [] (TheKestrovaAudioProcessor& p)
            { setParameterAsGesture (p, widthLow, 150.0f); },
            true,
            false,
            true },
        { "one change undone", [] (TheKestrovaAudioProcessor& p)
            {
                setParameterAsGesture (p, widthLow, 150.0f);
                p.undoManager.undo();
            },
            false,
            true,
            true },
        // Switching clears the history.
        { "slot B live", [] (TheKestrovaAudioProcessor& p)
            {
                setParameterAsGesture (p, widthLow, 150.0f);
                p.toggleABSlot();
            },
            false,
            false,
            false },
    };

    for (const auto& c : cases)
    {
        // A separate processor per case, apart from the fixture's, so no case inherits another's
        // history or slot.
        TheKestrovaAudioProcessor fresh;
        c.before (fresh);
        auto opened = openEditor (fresh);

        EXPECT_EQ (opened->undoButton.isEnabled(), c.canUndo) << c.name;
        EXPECT_EQ (opened->redoButton.isEnabled(), c.canRedo) << c.name;
        EXPECT_EQ (opened->abCompareButton.aActive, c.aActive) << c.name;

        // The first tick finds nothing to change on the buttons.
        opened->timerCallback();
        EXPECT_EQ (opened->undoButton.isEnabled(), c.canUndo) << c.name;
        EXPECT_EQ (opened->redoButton.isEnabled(), c.canRedo) << c.name;
        EXPECT_EQ (opened->abCompareButton.aActive, c.aActive) << c.name;
    }
}

TEST_F (HeaderButtons, UndoAndRedoWorkTheProcessorsHistory)
{
    open();
    setParameterAsGesture (processor, widthLow, 150.0f);
    // Only undo's availability changed, so only undo is repainted.
    EXPECT_EQ (tick(), "undo");
    ASSERT_TRUE (editor->undoButton.isEnabled());

    clickOn (editor->undoButton);
    // The undo restores 100, widthLow's value before the 150 gesture.
    EXPECT_FLOAT_EQ (valueOf (processor, widthLow), 100.0f);
    // One undo flips both buttons: undo becomes unavailable and redo available, so both are
    // repainted.
    EXPECT_EQ (tick(), "undo redo");
    EXPECT_FALSE (editor->undoButton.isEnabled());
    ASSERT_TRUE (editor->redoButton.isEnabled());

    // The disabled undo button now ignores a click.
    clickOn (editor->undoButton);
    // The value stays at 100, so the click neither undid nor redid anything.
    EXPECT_FLOAT_EQ (valueOf (processor, widthLow), 100.0f);

    clickOn (editor->redoButton);
    EXPECT_FLOAT_EQ (valueOf (processor, widthLow), 150.0f);
    EXPECT_EQ (tick(), "undo redo");
    EXPECT_TRUE (editor->undoButton.isEnabled());
    EXPECT_FALSE (editor->redoButton.isEnabled());

    // Neither click moved keyboard focus, so no ring appears.
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);
    // The editor's own record of a focused header button also stays empty.
    EXPECT_EQ (editor->focusedHeaderButton, nullptr);
}

TEST_F (HeaderButtons, TimerTouchesOnlyTheButtonWhoseAvailabilityChanged)
{
    setParameterAsGesture (processor, widthLow, 150.0f);
    setParameterAsGesture (processor, widthLow, 180.0f);
    // The two gestures come before the editor opens, so it starts with undo available and redo
    // not.
    open();
    ASSERT_TRUE (editor->undoButton.isEnabled());
    ASSERT_FALSE (editor->redoButton.isEnabled());

    // Redo becomes available while undo stays available.
    processor.undoManager.undo();
    EXPECT_EQ (tick(), "redo");
    EXPECT_TRUE (editor->redoButton.isEnabled());

    // Undo runs out while redo stays available.
    processor.undoManager.undo();
    EXPECT_EQ (tick(), "undo");
    EXPECT_FALSE (editor->undoButton.isEnabled());

    // Nothing changed, nothing repainted.
    EXPECT_EQ (tick(), "");
}

TEST_F (HeaderButtons, ABButtonSwitchesTheSlotAndShowsItAtOnce)
{
    open();
    setParameterAsGesture (processor, widthLow, 150.0f);
    EXPECT_EQ (tick(), "undo");

    // Cleared after the tick, so the check below sees only what the click repainted.
    window->resetRepaints();
    clickOn (editor->abCompareButton);
    EXPECT_FALSE (processor.abActiveIsA);
    // Slot B is live, and widthLow reads 100 there, not the 150 set while A was live.
    EXPECT_FLOAT_EQ (valueOf (processor, widthLow), 100.0f);
    // Shown before any tick, and remembered, so the tick has nothing left to do on it.
    EXPECT_FALSE (editor->abCompareButton.aActive);
    EXPECT_FALSE (editor->lastActiveIsA);
    EXPECT_TRUE (repainted (editor->abCompareButton));
    // The switch cleared the history, so undo loses availability and is the only button the tick
    // redraws.
    EXPECT_EQ (tick(), "undo"); // the switch cleared the history

    clickOn (editor->abCompareButton);
    EXPECT_TRUE (processor.abActiveIsA);
    EXPECT_TRUE (editor->abCompareButton.aActive);
    // Switching back restores A's 150.
    EXPECT_FLOAT_EQ (valueOf (processor, widthLow), 150.0f);
    // The click already showed A, and the history is still empty, so the tick finds nothing to
    // redraw.
    EXPECT_EQ (tick(), "");

    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);
}

TEST_F (HeaderButtons, ASwitchMadeElsewhereShowsOnTheNextTick)
{
    open();
    // The toggle goes straight to the processor and bypasses the button, so the button keeps
    // showing A until the editor polls.
    processor.toggleABSlot();
    EXPECT_TRUE (editor->abCompareButton.aActive);

    // The tick redraws only the A/B button, whose component ID is abCompare.
    EXPECT_EQ (tick(), "abCompare");
    EXPECT_FALSE (editor->abCompareButton.aActive);
    EXPECT_FALSE (editor->lastActiveIsA);
    EXPECT_EQ (tick(), "");
}
