#include "WindowOnScreen.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Hosting = WindowOnScreen::Hosting;

const struct
{
    const char* name;
    Hosting hosting;
} kHostings[] = {
    { "the window itself on the desktop", Hosting::windowItself },
    { "the window inside a host's view", Hosting::insideHostView },
};

// A place on the canvas where no control lies, between the display and the cards.
const juce::Point<float> kEmptyCanvas (515.0f, 287.0f);

// Ways into a window in which no control holds the focus yet.
const struct
{
    const char* name;
    std::function<void (WindowOnScreen&)> enter;
} kEntries[] = {
    { "focus handed to the freshly opened window", [] (WindowOnScreen& w)
        { w.screen().takeFocus(); } },
    { "a click on empty canvas", [] (WindowOnScreen& w)
        { w.screen().click (w.editor.nativeContent, kEmptyCanvas); } },
};
} // namespace

// The window holds the keyboard focus, but no control does and no ring shows;
// Tab then enters the focus order at its first control, the About button, whose
// ring the canvas draws, and Shift+Tab at its last, the Mono lens.
TEST (WindowFocusStart, TabEntersAtTheAboutButtonAndShiftTabAtTheMonoLens)
{
    for (const auto& hosting : kHostings)
    {
        for (const auto& entry : kEntries)
        {
            for (const bool backwards : { false, true })
            {
                SCOPED_TRACE (juce::String (hosting.name) + ", " + entry.name + (backwards ? ", Shift+Tab" : ", Tab"));
                WindowOnScreen w (hosting.hosting);
                auto& e = w.editor;

                entry.enter (w);
                ASSERT_TRUE (w.waitForFocusInWindow());
                EXPECT_TRUE (w.screen().holdsFocus());
                EXPECT_FALSE (w.controlFocused());
                EXPECT_FALSE (w.ringAround (e.aboutButton));

                EXPECT_TRUE (w.screen().key (juce::KeyPress (juce::KeyPress::tabKey, backwards ? juce::ModifierKeys::shiftModifier : 0, 0)));
                auto* const expected = backwards ? static_cast<juce::Component*> (&e.monoCard.lens) : &e.aboutButton;
                EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), expected);
                EXPECT_EQ (w.ringAround (e.aboutButton), ! backwards);
            }
        }
    }
}

// Until the user clicks into it, the window leaves the keyboard focus with the
// host, whose shortcuts keep working; the click brings the focus into it.
TEST (WindowFocusStart, OpeningTheWindowLeavesTheFocusWithTheHostUntilAClick)
{
    for (const auto& hosting : kHostings)
    {
        SCOPED_TRACE (hosting.name);
        juce::Component hostWindowContent;
        hostWindowContent.setSize (200, 100);
        DesktopWindow hostWindow (hostWindowContent);
        hostWindow.takeFocus();
        ASSERT_TRUE (TestWindow::runUntil ([&]
            { return hostWindow.holdsFocus(); },
            5000));

        WindowOnScreen w (hosting.hosting);
        // Long enough for the window to be mapped, painted and to tick a few times.
        TestWindow::runMessageLoop (300);
        EXPECT_TRUE (hostWindow.holdsFocus());
        EXPECT_FALSE (w.screen().holdsFocus());
        EXPECT_FALSE (w.editor.hasKeyboardFocus (true));
        EXPECT_FALSE (w.ringAround (w.editor.aboutButton));

        w.screen().click (w.editor.nativeContent, kEmptyCanvas);
        EXPECT_TRUE (w.waitForFocusInWindow());
        EXPECT_TRUE (w.screen().holdsFocus());
        EXPECT_FALSE (hostWindow.holdsFocus());
    }
}
