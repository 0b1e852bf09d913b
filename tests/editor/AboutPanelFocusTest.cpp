#include "WindowOnScreen.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Where the keyboard focus is when the panel opens: nowhere in particular (the
// window has just been clicked into), on a knob taken by a click, or on a header
// button reached with the keyboard, whose ring shows.
const struct
{
    const char* name;
    std::function<void (TheKestrovaAudioProcessorEditor&)> focus;
} kFocusBefore[] = {
    { "the window's start", [] (TheKestrovaAudioProcessorEditor&) {} },
    { "the Mid knob", [] (TheKestrovaAudioProcessorEditor& e)
        { e.midCard.slider.grabKeyboardFocus(); } },
    { "the Bypass switch", [] (TheKestrovaAudioProcessorEditor& e)
        { e.bypassButton.grabKeyboardFocus(); } },
};

// Ways to close the panel with the mouse; the switch's two clicks leave tooltips on.
const struct
{
    const char* name;
    std::function<void (WindowOnScreen&)> close;
} kMouseCloses[] = {
    { "CLOSE", [] (WindowOnScreen& w)
        { w.screen().click (w.editor.aboutOverlay.closeButton, { 40.0f, 12.0f }); } },
    { "a click on the dimmed area", [] (WindowOnScreen& w)
        { w.screen().click (w.editor.aboutOverlay, { 100.0f, 240.0f }); } },
    { "the tooltip switch twice, then CLOSE", [] (WindowOnScreen& w)
        {
            for (int i = 0; i < 2; ++i)
                w.screen().click (w.editor.aboutOverlay.tooltipToggle, { 20.0f, 10.0f });
            w.screen().click (w.editor.aboutOverlay.closeButton, { 40.0f, 12.0f });
        } },
};

// The About area over the logo, in its own coordinates.
const juce::Point<float> kOnTheLogo (60.0f, 18.0f);
} // namespace

// A click on the logo opens the panel and a click closes it again, and neither
// moves the keyboard focus: the window shows no ring around the About area that
// it did not show before, and a ring that was there stays.
TEST (AboutPanelFocus, OpeningAndClosingWithTheMouseLeaveTheFocusWhereItWas)
{
    for (const auto& before : kFocusBefore)
    {
        for (const auto& way : kMouseCloses)
        {
            SCOPED_TRACE (juce::String ("focus on ") + before.name + ", closed with " + way.name);
            WindowOnScreen w (WindowOnScreen::Hosting::windowItself);
            auto& e = w.editor;
            w.screen().takeFocus();
            ASSERT_TRUE (w.waitForFocusInWindow());

            before.focus (e);
            auto* const focused = juce::Component::getCurrentlyFocusedComponent();
            const auto bypassRing = w.ringAround (e.bypassButton);
            EXPECT_FALSE (w.ringAround (e.aboutButton));

            w.screen().click (e.aboutButton, kOnTheLogo);
            ASSERT_TRUE (e.aboutOverlay.isVisible());
            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), focused);
            EXPECT_FALSE (w.ringAround (e.aboutButton));

            way.close (w);
            EXPECT_FALSE (e.aboutOverlay.isVisible());
            EXPECT_TRUE (e.tooltipsEnabled.load());
            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), focused);
            EXPECT_FALSE (w.ringAround (e.aboutButton));
            EXPECT_EQ (w.ringAround (e.bypassButton), bypassRing);
        }
    }
}

// From the keyboard the panel opens with Return on the About button and closes
// with Return on CLOSE, which the keyboard reaches from there with Shift+Tab;
// the focus then returns to the About button, ring and all.
TEST (AboutPanelFocus, ClosingFromTheKeyboardReturnsToTheAboutButton)
{
    WindowOnScreen w (WindowOnScreen::Hosting::windowItself);
    auto& e = w.editor;
    w.screen().takeFocus();
    ASSERT_TRUE (w.waitForFocusInWindow());

    w.screen().key (juce::KeyPress (juce::KeyPress::tabKey));
    ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), &e.aboutButton);

    // A button's key press clicks it through the message loop.
    w.screen().key (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (TestWindow::runUntil ([&]
        { return e.aboutOverlay.isVisible(); },
        5000));

    w.screen().key (juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0));
    ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), &e.aboutOverlay.closeButton);

    w.screen().key (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (TestWindow::runUntil ([&]
        { return ! e.aboutOverlay.isVisible(); },
        5000));
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), &e.aboutButton);
    EXPECT_TRUE (w.ringAround (e.aboutButton));
}
