/*
 * Checks the test window that hosts a component for simulated input. A two-button panel is placed
 * in it, and pointer moves, presses, releases, keys, accessibility lookup and repaint counting are
 * driven through the window, with their effects read back from the buttons. The last test needs no
 * window, only the static message-loop runner.
 */
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
// Two buttons side by side in a panel: enough to see hit testing, hover, focus and keys.
struct Panel : juce::Component
{
    Panel()
    {
        for (auto* button : { &first, &second })
        {
            // Without wanting focus, neither the click's focus check nor Tab traversal could land
            // on a button.
            button->setWantsKeyboardFocus (true);
            addAndMakeVisible (*button);
        }

        // Makes the panel the scope Tab walks, so Tab from the first button reaches the second.
        setFocusContainerType (FocusContainerType::keyboardFocusContainer);
        first.setBounds (10, 10, 50, 20);
        second.setBounds (70, 10, 50, 20);
        setSize (200, 100);
    }

    juce::TextButton first { "first" }, second { "second" };
};
} // namespace

TEST (TestWindow, ClicksReachTheComponentUnderThePointerAndHoverFollows)
{
    Panel panel;
    TestWindow window (panel);
    int clicks = 0;
    panel.second.onClick = [&]
    { ++clicks; };

    window.moveTo (panel.second, { 5.0f, 5.0f });
    EXPECT_TRUE (panel.second.isMouseOver());
    EXPECT_FALSE (panel.first.isMouseOver());

    window.click (panel.second, { 5.0f, 5.0f });
    EXPECT_EQ (clicks, 1);
    EXPECT_TRUE (panel.second.hasKeyboardFocus (false));

    // A press inside and a release outside is no click.
    window.press (panel.second, { 5.0f, 5.0f });
    // The release point is in the second button's coordinates: x 60 there is panel x 130, past the
    // button's right edge at 120, so the press ends off the button and onClick stays unfired.
    window.release (panel.second, { 60.0f, 5.0f });
    EXPECT_EQ (clicks, 1);

    window.leave();
    EXPECT_FALSE (panel.second.isMouseOver());
}

TEST (TestWindow, TabMovesFocusAndKeysReachTheFocusedComponent)
{
    Panel panel;
    TestWindow window (panel);
    int clicks = 0;
    panel.second.onClick = [&]
    { ++clicks; };

    panel.first.grabKeyboardFocus();
    EXPECT_TRUE (window.key (juce::KeyPress::tabKey));
    EXPECT_TRUE (panel.second.hasKeyboardFocus (false));

    EXPECT_TRUE (window.key (juce::KeyPress::returnKey));
    // The click from Return is counted only after the message loop has run for a while.
    TestWindow::runMessageLoop (50);
    EXPECT_EQ (clicks, 1);
}

TEST (TestWindow, ComponentsOnItHaveAccessibilityHandlers)
{
    Panel panel;
    EXPECT_EQ (panel.first.getAccessibilityHandler(), nullptr);

    // The handler is null off-screen and exists once the panel is in the window.
    TestWindow window (panel);
    auto* handler = panel.first.getAccessibilityHandler();
    ASSERT_NE (handler, nullptr);
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button);
}

TEST (TestWindow, RepaintsAreCounted)
{
    Panel panel;
    TestWindow window (panel);
    // Clears repaints made while the window was set up, so the count starts at zero.
    window.resetRepaints();

    panel.first.repaint();
    EXPECT_EQ (window.repaintCount(), 1);
    // A child's repaint is recorded in the panel's coordinates, here exactly the first button's
    // bounds.
    EXPECT_EQ (window.repaintedAreas().getBounds(), juce::Rectangle<int> (10, 10, 50, 20));
}

TEST (TestWindow, TheMessageLoopDeliversAsynchronousCallsAndTimers)
{
    bool called = false;
    juce::MessageManager::callAsync ([&]
        { called = true; });

    int ticks = 0;
    struct Ticker : juce::Timer
    {
        explicit Ticker (int& t)
            : count (t) {}
        void timerCallback() override { ++count; }
        int& count;
    } ticker (ticks);
    ticker.startTimer (10);

    // A loaded machine may deliver fewer ticks in a given time; wait for them.
    for (int waited = 0; waited < 5000 && ticks < 3; waited += 10)
        TestWindow::runMessageLoop (10);

    EXPECT_TRUE (called);
    EXPECT_GE (ticks, 3);
}
