#include "editor/ABCompareButton.h"
#include "editor/UndoRedoButton.h"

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

const ButtonState states[] = {
    { "enabled", true, true },
    { "disabled", false, true },
    { "no callback", true, false },
};

template <typename Button>
class HeaderButtonInput : public testing::Test
{
protected:
    void apply (const ButtonState& state)
    {
        button.setEnabled (state.enabled);
        button.onClick = nullptr;
        if (state.withCallback)
            button.onClick = [this]
            { ++clicks; };
        clicks = 0;
    }

    bool acts (const ButtonState& state) const { return state.withCallback && (state.enabled || ! obeysEnabled<Button>); }

    Button button;
    int clicks = 0;
};

using Buttons = testing::Types<KestrovaGUI::UndoRedoButton, KestrovaGUI::ABCompareButton>;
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
        const auto handler = this->button.createAccessibilityHandler();
        ASSERT_NE (handler, nullptr);

        EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button) << state.name;
        EXPECT_EQ (handler->getTitle(), "Title");
        EXPECT_EQ (handler->getDescription(), "Description");
        EXPECT_EQ (handler->getHelp(), "Help");
        EXPECT_EQ (handler->getValueInterface(), nullptr);
        EXPECT_EQ (handler->getTextInterface(), nullptr);
        EXPECT_EQ (handler->getTableInterface(), nullptr);
        EXPECT_EQ (handler->getCellInterface(), nullptr);

        const auto& actions = handler->getActions();
        for (const auto other : { juce::AccessibilityActionType::toggle,
                 juce::AccessibilityActionType::focus,
                 juce::AccessibilityActionType::showMenu })
            EXPECT_FALSE (actions.contains (other)) << state.name;

        EXPECT_TRUE (actions.invoke (juce::AccessibilityActionType::press)) << state.name;
        EXPECT_EQ (this->clicks, this->acts (state) ? 1 : 0) << state.name;
    }
}
