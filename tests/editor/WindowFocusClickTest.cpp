#include "editor/PluginEditor.h"
#include "support/RecordingContext.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Editor = TheKestrovaAudioProcessorEditor;

// A place in the window that holds no control: the component a press there
// lands on and the point in that component's own coordinates.
struct Surface
{
    const char* name;
    juce::Point<int> windowSize;
    std::function<juce::Component&(Editor&)> target;
    juce::Point<float> position;
};

// The window at scale 1, so canvas and window coordinates agree; a host that
// forces another aspect ratio leaves a strip of the window's own background.
const Surface kSurfaces[] = {
    { "canvas between the display and the cards", { 720, 480 }, [] (Editor& e) -> juce::Component&
        { return e.nativeContent; },
        { 515.0f, 287.0f } },
    { "brand header beside the logo", { 720, 480 }, [] (Editor& e) -> juce::Component&
        { return *e.brandHeader; },
        { 300.0f, 28.0f } },
    { "response display", { 720, 480 }, [] (Editor& e) -> juce::Component&
        { return e.responseDisplay; },
        { 200.0f, 100.0f } },
    { "background strip at the right", { 800, 480 }, [] (Editor& e) -> juce::Component&
        { return e; },
        { 760.0f, 240.0f } },
    { "background strip at the bottom", { 720, 600 }, [] (Editor& e) -> juce::Component&
        { return e; },
        { 360.0f, 540.0f } },
    { "resize corner", { 720, 480 }, [] (Editor& e) -> juce::Component&
        { return *e.resizableCorner; },
        { 9.0f, 9.0f } },
};
} // namespace

// A press where there is no control leaves the keyboard focus where it was, on a
// knob or nowhere, and the canvas rings no header button: the framework would
// otherwise hand the focus to the first control in the focus order, the About
// button over the logo.
TEST (WindowFocusClick, APressWhereThereIsNoControlLeavesTheFocusAlone)
{
    for (const auto& surface : kSurfaces)
    {
        for (const bool onKnob : { false, true })
        {
            SCOPED_TRACE (juce::String (surface.name) + (onKnob ? ", focus on the Mid knob" : ", focus nowhere"));
            TheKestrovaAudioProcessor processor;
            Editor editor (processor);
            TestWindow window (editor);
            editor.setSize (surface.windowSize.x, surface.windowSize.y);

            auto& target = surface.target (editor);
            ASSERT_EQ (editor.getComponentAt (editor.getLocalPoint (&target, surface.position).roundToInt()), &target);

            juce::Component::unfocusAllComponents();
            if (onKnob)
                editor.midCard.slider.grabKeyboardFocus();
            auto* const focused = juce::Component::getCurrentlyFocusedComponent();
            ASSERT_EQ (focused, onKnob ? &editor.midCard.slider : nullptr);

            window.press (target, surface.position);
            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), focused);
            window.release (target, surface.position);
            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), focused);
            EXPECT_EQ (editor.getBounds().getBottomRight(), surface.windowSize);

            editor.timerCallback();
            EXPECT_EQ (editor.focusedHeaderButton, nullptr);

            RecordingContext overControls;
            juce::Graphics g (overControls);
            editor.nativeContent.paintOverChildren (g);
            EXPECT_TRUE (overControls.fills.empty());
        }
    }
}
