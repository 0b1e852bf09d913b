/*
 * Runs the same input tests over the undo/redo and A/B header buttons as a typed suite. It covers
 * keys pressed on the button directly or through a window, accessibility actions, mouse releases
 * in and out of the button with each mouse button, and repaints on pointer entry and exit. Each
 * test sweeps three states (enabled, disabled, and without a callback) and predicts a click from
 * acts, which differs between the two types only when disabled. A parent holds the button, so keys
 * it declines and releases off it have somewhere to go.
 */
#include "editor/ABCompareButton.h"
#include "editor/UndoRedoButton.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
// What sets the header buttons apart here: undo and redo ignore every press
// while disabled (nothing to undo or redo); the A/B button is never disabled and
// makes no such test.
template <typename Button>
constexpr bool obeysEnabled = std::is_same_v<Button, KestrovaGUI::UndoRedoButton>;

struct ButtonState
{
    const char* name;
    bool enabled;
    bool withCallback;
};

// The disabled state keeps its callback, so a click there shows whether the button itself ignores
// the enabled flag rather than merely having nothing to call.
const ButtonState states[] = {
    { "enabled", true, true },
    { "disabled", false, true },
    { "no callback", true, false },
};

// A parent around the button, so that releases off the button land on the window
// and keys the button leaves travel on to somebody.
class Parent : public juce::Component
{
public:
    explicit Parent (juce::Component& child)
    {
        addAndMakeVisible (child);
        setSize (100, 60);
    }

    // Records and claims every key that reaches it. A key the button declines still reports as
    // used through the window, and received shows which keys travelled on.
    bool keyPressed (const juce::KeyPress& key) override
    {
        received.add (key);
        return true;
    }

    juce::Array<juce::KeyPress> received;
};

template <typename Button>
class HeaderButtonInput : public testing::Test
{
protected:
    // The parent is already 100 x 60 when this runs, so the button's 40 x 20 area at (20, 20) lies
    // wholly inside it.
    void SetUp() override { button.setBounds (20, 20, 40, 20); }

    // Resets the callback and the count on every call, so each case starts clean whatever the
    // previous one left.
    void apply (const ButtonState& state)
    {
        button.setEnabled (state.enabled);
        button.onClick = nullptr;
        if (state.withCallback)
            button.onClick = [this]
            { ++clicks; };
        clicks = 0;
    }

    // A click is expected only with a callback, and then only when the button is enabled or is the
    // type that ignores enabled. So a disabled A/B button with a callback still clicks, while a
    // disabled undo/redo button does not.
    bool acts (const ButtonState& state) const { return state.withCallback && (state.enabled || ! obeysEnabled<Button>); }

    // Declared before the parent, which adds it as a child in its constructor. The window is
    // declared after both and wraps the parent.
    Button button;
    int clicks = 0;
    Parent parent { button };
    TestWindow window { parent };
};

using Buttons = testing::Types<KestrovaGUI::UndoRedoButton, KestrovaGUI::ABCompareButton>;
// Every TYPED_TEST below runs once for each of the two button types.
TYPED_TEST_SUITE (HeaderButtonInput, Buttons);
} // namespace

TYPED_TEST (HeaderButtonInput, OnlyPlainReturnOrSpaceIsUsed)
{
    const struct
    {
        const char* name;
        juce::KeyPress key;
        bool isPress;
    } keys[] = {
        { "Return", juce::KeyPress (juce::KeyPress::returnKey), true },
        { "Space", juce::KeyPress (juce::KeyPress::spaceKey), true },
        { "Shift+Return", juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0), false },
        { "Ctrl+Return", juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0), false },
        { "Alt+Return", juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::altModifier, 0), false },
        { "Command+Return", juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::commandModifier, 0), false },
        { "Shift+Space", juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0), false },
        { "Ctrl+Space", juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, 0), false },
        { "Alt+Space", juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::altModifier, 0), false },
        { "Command+Space", juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::commandModifier, 0), false },
        { "Tab", juce::KeyPress (juce::KeyPress::tabKey), false },
        { "Escape", juce::KeyPress (juce::KeyPress::escapeKey), false },
        { "Z", juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 'z'), false },
    };

    // Every key is tried in every state by calling keyPressed directly, with no window. Only plain
    // Return or Space, in a state that acts, returns true and clicks. Modifiers, Tab, Escape and
    // Command+Z return false and leave the count at 0, and with no callback even plain Return
    // returns false.
    for (const auto& state : states)
        for (const auto& k : keys)
        {
            this->apply (state);
            const auto expected = k.isPress && this->acts (state);
            // A key that is not used travels on to the parent.
            EXPECT_EQ (this->button.keyPressed (k.key), expected) << state.name << ", " << k.name;
            EXPECT_EQ (this->clicks, expected ? 1 : 0) << state.name << ", " << k.name;
        }
}

TYPED_TEST (HeaderButtonInput, AccessibilityShowsAButtonWhosePressActsLikeTheKey)
{
    this->button.setTitle ("Title");
    this->button.setDescription ("Description");
    this->button.setHelpText ("Help");

    for (const auto& state : states)
    {
        this->apply (state);
        // The handler is fetched again after each apply and must exist in every state, disabled
        // included.
        auto* handler = this->button.getAccessibilityHandler();
        ASSERT_NE (handler, nullptr);

        EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button) << state.name;
        EXPECT_EQ (handler->getTitle(), "Title");
        EXPECT_EQ (handler->getDescription(), "Description");
        EXPECT_EQ (handler->getHelp(), "Help");
        EXPECT_EQ (handler->getValueInterface(), nullptr);
        EXPECT_EQ (handler->getTextInterface(), nullptr);
        EXPECT_EQ (handler->getTableInterface(), nullptr);
        EXPECT_EQ (handler->getCellInterface(), nullptr);

        // Of the listed actions none is offered, so the button presents only as a plain press
        // button, not a toggle or a menu.
        const auto& actions = handler->getActions();
        for (const auto other : { juce::AccessibilityActionType::toggle,
                 juce::AccessibilityActionType::focus,
                 juce::AccessibilityActionType::showMenu })
            EXPECT_FALSE (actions.contains (other)) << state.name;

        // invoke reports the press as handled in all three states, yet the click count still
        // follows acts, as a Return key would.
        EXPECT_TRUE (actions.invoke (juce::AccessibilityActionType::press)) << state.name;
        EXPECT_EQ (this->clicks, this->acts (state) ? 1 : 0) << state.name;
    }
}

TYPED_TEST (HeaderButtonInput, OnlyAReleaseOnTheButtonClicks)
{
    // The button is 40 × 20: x = 40 and y = 20 are the first columns and rows outside.
    const struct
    {
        const char* name;
        juce::Point<float> release;
        bool inside;
    } releases[] = {
        { "centre", { 20.0f, 10.0f }, true },
        { "top left", { 0.0f, 0.0f }, true },
        { "bottom right pixel", { 39.0f, 19.0f }, true },
        { "right edge", { 40.0f, 10.0f }, false },
        { "bottom edge", { 20.0f, 20.0f }, false },
        { "left of it", { -1.0f, 10.0f }, false },
        { "above it", { 20.0f, -1.0f }, false },
        { "far off", { 70.0f, 35.0f }, false },
    };
    const struct
    {
        const char* name;
        juce::ModifierKeys mouseButton;
    } mouseButtons[] = {
        { "left", juce::ModifierKeys::leftButtonModifier },
        { "right", juce::ModifierKeys::rightButtonModifier },
        { "middle", juce::ModifierKeys::middleButtonModifier },
    };

    // Bounds are half-open: x 0 to 39 and y 0 to 19 are inside, so a release at (40, 10) or (20,
    // 20) is off the button. The press is always at the centre, so the release alone decides.
    TestWindow window (this->parent);
    for (const auto& state : states)
        for (const auto& r : releases)
            for (const auto& b : mouseButtons)
            {
                this->apply (state);
                // Press and release use the same mouse button, and right and middle clicks are
                // expected to click just as the left does.
                window.press (this->button, { 20.0f, 10.0f }, b.mouseButton);
                window.release (this->button, r.release, b.mouseButton);
                EXPECT_EQ (this->clicks, r.inside && this->acts (state) ? 1 : 0) << state.name << ", " << r.name << ", " << b.name;
            }
}

TYPED_TEST (HeaderButtonInput, KeysItLeavesReachTheParent)
{
    TestWindow window (this->parent);
    // states[0] is enabled with a callback, so the button acts on plain Return.
    this->apply (states[0]);
    this->button.grabKeyboardFocus();
    ASSERT_TRUE (this->button.hasKeyboardFocus (false));

    // window.key returns true for all three keys: for Return because the button uses it, and for
    // the other two because the parent claims them once the button declines.
    EXPECT_TRUE (window.key (juce::KeyPress::returnKey));
    EXPECT_TRUE (window.key (juce::KeyPress::spaceKey, juce::ModifierKeys::altModifier));
    EXPECT_TRUE (window.key (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier));
    // Only Return clicked, and the parent received just the two modified keys, in order and with
    // their modifiers kept.
    EXPECT_EQ (this->clicks, 1);
    ASSERT_EQ (this->parent.received.size(), 2);
    EXPECT_EQ (this->parent.received[0], juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::altModifier, 0));
    EXPECT_EQ (this->parent.received[1], juce::KeyPress (juce::KeyPress::returnKey, juce::ModifierKeys::shiftModifier, 0));
}

TYPED_TEST (HeaderButtonInput, EnteringAndLeavingRepaintTheButton)
{
    TestWindow window (this->parent);
    // The pointer starts on the parent at (5, 5), outside the button, so the next move is a real
    // entry.
    window.moveTo (this->parent, { 5.0f, 5.0f });

    window.resetRepaints();
    window.moveTo (this->button, { 10.0f, 10.0f });
    // Both entering and leaving repaint no more than the button's area in the parent's
    // coordinates, (20, 20, 40, 20).
    EXPECT_EQ (window.repaintedAreas().getBounds(), this->button.getBounds());

    window.resetRepaints();
    window.moveTo (this->parent, { 5.0f, 5.0f });
    EXPECT_EQ (window.repaintedAreas().getBounds(), this->button.getBounds());
}
