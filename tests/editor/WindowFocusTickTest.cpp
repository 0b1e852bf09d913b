#include "editor/PluginEditor.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

// The canvas draws the ring of a focused header button; knobs draw their own. When
// focus leaves the header for a knob, the next tick drops the ring with one repaint
// of the canvas, and the tick after has nothing left to do.
TEST (WindowFocusTick, FocusLeavingTheHeaderForAKnobClearsTheRingOnce)
{
    TheKestrovaAudioProcessor processor;
    TheKestrovaAudioProcessorEditor editor { processor };
    TestWindow window { editor };

    for (auto* knob : { &editor.midCard.slider, &editor.integrityCard.slider })
    {
        editor.bypassButton.grabKeyboardFocus();
        editor.timerCallback();
        ASSERT_EQ (editor.focusedHeaderButton, &editor.bypassButton);

        knob->grabKeyboardFocus();
        ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), knob);

        window.resetRepaints();
        editor.timerCallback();
        EXPECT_EQ (editor.focusedHeaderButton, nullptr) << knob->getComponentID();
        EXPECT_EQ (window.repaintCount(), 1) << knob->getComponentID();
        EXPECT_EQ (window.repaintedAreas().getBounds(), juce::Rectangle<int> (0, 0, 720, 480)) << knob->getComponentID();

        window.resetRepaints();
        editor.timerCallback();
        EXPECT_EQ (window.repaintCount(), 0) << knob->getComponentID();
    }
}
