#include "editor/PluginEditor.h"
#include "engine/KestrovaParameters.h"
#include "engine/ProcessorStateSnapshot.h"
#include "support/HostedEditor.h"
#include "support/TestImages.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <limits>
#include <malloc.h>

namespace
{
void setBypass (TheKestrovaAudioProcessor& processor, bool on)
{
    auto* bypass = processor.parameterTree.getParameter (KestrovaParameters::ID::bypass);
    bypass->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

bool isDimmed (juce::Colour pixel) { return pixel.getBrightness() < 0.02f; }

class Window : public testing::Test
{
protected:
    TheKestrovaAudioProcessor processor;
    HostedEditor editor = openEditor (processor);
};
} // namespace

TEST_F (Window, OpensAtItsDesignSizeAndScalesWithinItsLimits)
{
    EXPECT_EQ (editor->getWidth(), 720);
    EXPECT_EQ (editor->getHeight(), 480);
    EXPECT_TRUE (editor->isResizable());

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 720);
    EXPECT_EQ (constrainer->getMinimumHeight(), 480);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1008);
    EXPECT_EQ (constrainer->getMaximumHeight(), 672);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1.5);

    // A host asking for more than the limits gets the largest size.
    editor->setBoundsConstrained ({ 0, 0, 2000, 1200 });
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1008, 672));
}

TEST_F (Window, CanvasKeepsItsSizeAndIsScaledUniformly)
{
    struct Case
    {
        int width, height;
        float scale;
    };

    for (const auto& c : { Case { 720, 480, 1.0f }, Case { 1008, 672, 1.4f }, Case { 800, 480, 1.0f }, Case { 720, 600, 1.0f }, Case { 864, 576, 1.2f } })
    {
        editor->setSize (c.width, c.height);
        EXPECT_EQ (editor->nativeContent.getBounds(), juce::Rectangle<int> (0, 0, 720, 480));
        EXPECT_EQ (editor->nativeContent.getTransform(), juce::AffineTransform::scale (c.scale)) << c.width << " x " << c.height;

        // The Bypass switch lands where its design rectangle is, times the scale.
        const auto onWindow = editor->getLocalArea (&editor->nativeContent, editor->bypassButton.getBounds().toFloat());
        const auto expected = juce::Rectangle<float> (634.0f, 26.0f, 70.0f, 24.0f) * c.scale;
        EXPECT_NEAR (onWindow.getX(), expected.getX(), 0.001f) << c.width << " x " << c.height;
        EXPECT_NEAR (onWindow.getY(), expected.getY(), 0.001f) << c.width << " x " << c.height;
        EXPECT_NEAR (onWindow.getWidth(), expected.getWidth(), 0.001f) << c.width << " x " << c.height;
        EXPECT_NEAR (onWindow.getHeight(), expected.getHeight(), 0.001f) << c.width << " x " << c.height;
    }
}

TEST_F (Window, LargestSizeDrawsTheCanvasAtOnePointFourTimes)
{
    const auto small = TestImages::paint (*editor);
    editor->setSize (1008, 672);
    const auto large = TestImages::paint (*editor);
    TestImages::save (large, "window-1008x672");

    // Points spread over the canvas (the pill, the logo, the faceplate) match their scaled places.
    for (const auto point : { juce::Point<int> (669, 38), juce::Point<int> (60, 36), juce::Point<int> (360, 300), juce::Point<int> (700, 470) })
    {
        const auto scaled = (point.toFloat() * 1.4f).roundToInt();
        EXPECT_LE (TestImages::distance (small.getPixelAt (point.x, point.y), large.getPixelAt (scaled.x, scaled.y)), 24) << point.toString();
    }
}

TEST_F (Window, ForcedAspectRatioLeavesTheBackgroundInTheSpareStrip)
{
    for (const auto size : { juce::Point<int> (800, 480), juce::Point<int> (720, 600) })
    {
        editor->setSize (size.x, size.y);
        const auto image = TestImages::paint (*editor, juce::Colours::red);

        // The window's own faceplate fills the strip beyond the canvas.
        const auto strip = size.x > 720 ? juce::Point<int> (760, 240) : juce::Point<int> (360, 540);
        const auto pixel = image.getPixelAt (strip.x, strip.y);
        EXPECT_EQ (pixel.getRed(), pixel.getBlue()) << size.toString();
        EXPECT_LT (pixel.getRed(), 0x20) << size.toString();
    }
}

TEST_F (Window, ConstructionGivesEachControlItsIdentityAndManners)
{
    struct Case
    {
        const char* id;
        const char* title;
        const char* tooltip;
        int focusOrder;
        bool clickTakesFocus;
    };

    const Case cases[] = {
        { "bypass", "Bypass", "Compares processed against unprocessed output, crossfading over 15 ms so the switch never clicks. Processing keeps running underneath, so re-engaging is seamless. Your DAW's own bypass control drives this same switch.", 9, false },
        { "about", "About The Kestrova", "About The Kestrova", 5, false },
        { "undo", "Undo", "Undo the last change. One drag, typed value or reset counts as a single step.", 6, false },
        { "redo", "Redo", "Redo the last undone parameter change.", 7, false },
        { "abCompare", "A/B compare", "A/B compare. Click to flip between two independent settings. Edits apply to whichever is active; Bypass and Mono stay put.", 8, false },
    };

    for (const auto& c : cases)
    {
        auto* control = editor->nativeContent.findChildWithID (c.id);
        ASSERT_NE (control, nullptr) << c.id;
        EXPECT_EQ (control->getTitle(), c.title) << c.id;
        EXPECT_EQ (dynamic_cast<juce::TooltipClient&> (*control).getTooltip(), c.tooltip) << c.id;
        EXPECT_EQ (control->getExplicitFocusOrder(), c.focusOrder) << c.id;
        EXPECT_EQ (control->getMouseClickGrabsKeyboardFocus(), c.clickTakesFocus) << c.id;
        EXPECT_TRUE (control->isVisible()) << c.id;
        // Undo and redo, disabled while the history is empty, take no focus until enabled.
        EXPECT_EQ (control->getWantsKeyboardFocus(), control->isEnabled()) << c.id;
        EXPECT_EQ (&control->getLookAndFeel(), &editor->knobLookAndFeel) << c.id;
    }

    EXPECT_EQ (editor->getTitle(), "The Kestrova");
    EXPECT_TRUE (editor->isKeyboardFocusContainer());
    EXPECT_EQ (editor->nativeContent.getComponentID(), "nativeContent");
    EXPECT_EQ (editor->nativeContent.getChildComponent (0), editor->brandHeader.get());
    EXPECT_EQ (editor->brandHeader->getComponentID(), "header");

    // The header buttons lie above the brand header, in the order they were added.
    EXPECT_EQ (editor->nativeContent.getChildComponent (1), &editor->undoButton);
    EXPECT_EQ (editor->nativeContent.getChildComponent (2), &editor->redoButton);
    EXPECT_EQ (editor->nativeContent.getChildComponent (3), &editor->abCompareButton);
    EXPECT_FALSE (editor->undoButton.isRedo);
    EXPECT_TRUE (editor->redoButton.isRedo);

    EXPECT_TRUE ((bool) editor->bypassButton.getProperties()["vantrellBypassStyle"]);
    EXPECT_EQ (editor->bypassButton.getButtonText(), "Bypass");
    EXPECT_FLOAT_EQ (editor->aboutButton.getAlpha(), 0.0f);
    EXPECT_TRUE (editor->aboutButton.getButtonText().isEmpty());

    // Tooltips keep their natural size: their window is the editor's child, not the canvas's.
    EXPECT_EQ (editor->tooltipWindow.getParentComponent(), editor.get());
}

// The display lies between the Bypass switch and the About area in the canvas's
// order, and the spectrum tap runs exactly as long as the window is open.
TEST_F (Window, ResponseDisplayIsOnTheCanvasAndTapsTheInputWhileOpen)
{
    auto& canvas = editor->nativeContent;
    ASSERT_EQ (canvas.findChildWithID ("display"), &editor->responseDisplay);
    EXPECT_TRUE (editor->responseDisplay.isVisible());
    EXPECT_EQ (editor->responseDisplay.getTitle(), "Width response display");
    EXPECT_GT (canvas.getIndexOfChildComponent (&editor->responseDisplay), canvas.getIndexOfChildComponent (&editor->bypassButton));
    EXPECT_LT (canvas.getIndexOfChildComponent (&editor->responseDisplay), canvas.getIndexOfChildComponent (&editor->aboutButton));

    EXPECT_TRUE (processor.spectrumTap.enabled.load());
    editor.reset();
    EXPECT_FALSE (processor.spectrumTap.enabled.load());
}

TEST_F (Window, KnobCardsCarryTheirParametersIdentityHelpAndReference)
{
    const juce::String band (" band width. 100% is unchanged, 0% collapses this band to mono, 200% doubles its stereo difference (Side) signal. "
                             "Drag to adjust, Shift-drag for fine control; double-click resets to 100%, right-click to type a value.");
    const juce::String crossover (" This is a smooth 24 dB/octave crossover rather than a hard frequency split, so the two bands overlap "
                                  "through the transition. Drag to adjust, Shift-drag for fine control; double-click resets to ");
    const juce::String integrityHelp ("Controls how strongly Kestrova pulls widened bands back toward their original width as stereo "
                                      "correlation falls. Bands at or below 100% after Perspective are unchanged. The pink ring follows the "
                                      "program in real time; a brighter glow means Integrity is applying more restraint.");

    const struct
    {
        KestrovaGUI::ParameterCard* card;
        const char* label;
        const char* id;
        const char* title;
        juce::String help;
        juce::var reference; // void: none
        int style;
    } cases[] = {
        { &editor->perspectiveCard, "PERSPECTIVE", "perspective", "Perspective", "Multiplies all three band widths at once. 100% leaves them as set, higher widens, and 0% collapses everything to mono. A band set to 0% always stays at 0%; the resulting width can reach up to 300%.", 100.0, 0 },
        { &editor->lowCard, "LOW", "widthLow", "Low", "Low" + band, 100.0, 0 },
        { &editor->lowSplitCard, "LOW SPLIT", "crossoverLowMid", "Low Split", "Low/Mid crossover, from 60 Hz to 1 kHz." + crossover + "300 Hz, right-click to type a frequency.", {}, 1 },
        { &editor->midCard, "MID", "widthMid", "Mid", "Mid" + band, 100.0, 0 },
        { &editor->highSplitCard, "HIGH SPLIT", "crossoverMidHigh", "High Split", "Mid/High crossover, from 1 kHz to 12 kHz." + crossover + "3 kHz, right-click to type a frequency.", {}, 1 },
        { &editor->highCard, "HIGH", "widthHigh", "High", "High" + band, 100.0, 0 },
        { &editor->integrityCard, "INTEGRITY", "integrity", "Integrity", integrityHelp, 50.0, 0 },
    };

    auto& canvas = editor->nativeContent;
    auto previous = canvas.getIndexOfChildComponent (&editor->responseDisplay);

    for (const auto& c : cases)
    {
        auto& slider = c.card->slider;
        EXPECT_EQ (c.card->config.label, c.label) << c.id;
        EXPECT_EQ (c.card->config.style, c.style) << c.id;
        EXPECT_EQ (slider.getComponentID(), c.id);
        EXPECT_TRUE (c.card->getComponentID().isEmpty()) << c.id;
        EXPECT_EQ (slider.getTitle(), c.title) << c.id;
        EXPECT_EQ (slider.getTooltip(), c.help) << c.id;
        EXPECT_TRUE (c.card->isVisible()) << c.id;

        const auto* reference = slider.getProperties().getVarPointer ("kestrovaKnobReferenceValue");
        EXPECT_EQ (reference != nullptr, ! c.reference.isVoid()) << c.id;
        if (reference != nullptr)
        {
            EXPECT_EQ ((double) *reference, (double) c.reference) << c.id;
        }

        // The Integrity knob describes its restraint instead; the rest their help.
        EXPECT_EQ (slider.getDescription(), c.card == &editor->integrityCard ? juce::String ("Integrity is not restraining width right now.") : c.help) << c.id;

        // Added in the row's order, after the display.
        const auto index = canvas.getIndexOfChildComponent (c.card);
        EXPECT_GT (index, previous) << c.id;
        previous = index;
    }

    auto& lens = editor->monoCard.lens;
    const juce::String monoHelp ("Collapses the output to mono by taking every band's width to 0%. This is part of the processed signal, not a "
                                 "monitor-only tap (it is recorded and rendered), and neither Perspective nor Integrity can override it.");
    EXPECT_EQ (lens.getComponentID(), "mono");
    EXPECT_TRUE (editor->monoCard.getComponentID().isEmpty());
    EXPECT_EQ (lens.getTooltip(), monoHelp);
    EXPECT_EQ (lens.getDescription(), monoHelp);
    EXPECT_TRUE (editor->monoCard.isVisible());
    EXPECT_GT (canvas.getIndexOfChildComponent (&editor->monoCard), previous);
    EXPECT_LT (canvas.getIndexOfChildComponent (&editor->monoCard), canvas.getIndexOfChildComponent (&editor->aboutButton));

    // Switching Mono from the window reaches the processor.
    TestWindow window (*editor);
    window.click (lens, { 31.0f, 31.0f });
    EXPECT_GE (processor.rawMono->load(), 0.5f);
}

TEST_F (Window, TabVisitsTheKnobsLeftToRightThenMono)
{
    const struct
    {
        juce::Component* card;
        int order;
        juce::Component* focused;
    } row[] = {
        { &editor->perspectiveCard, 13, &editor->perspectiveCard.slider },
        { &editor->lowCard, 14, &editor->lowCard.slider },
        { &editor->lowSplitCard, 15, &editor->lowSplitCard.slider },
        { &editor->midCard, 16, &editor->midCard.slider },
        { &editor->highSplitCard, 17, &editor->highSplitCard.slider },
        { &editor->highCard, 18, &editor->highCard.slider },
        { &editor->integrityCard, 19, &editor->integrityCard.slider },
        { &editor->monoCard, 20, &editor->monoCard.lens },
    };

    // The preset selector (order 11) comes last before the row; the update badge (12) is hidden.
    TestWindow window (*editor);
    editor->presetSelector.grabKeyboardFocus();

    for (const auto& step : row)
    {
        EXPECT_EQ (step.card->getExplicitFocusOrder(), step.order);
        window.key (juce::KeyPress::tabKey);
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), step.focused) << step.order;
    }

    // Reached by keyboard, the lens draws its own ring.
    EXPECT_TRUE (editor->monoCard.lens.keyboardFocus);
}

TEST_F (Window, TooltipsFollowTheWindowsSwitch)
{
    ASSERT_TRUE (editor->tooltipWindow.allowTips != nullptr);
    EXPECT_TRUE (editor->tooltipWindow.allowTips());
    editor->tooltipsEnabled = false;
    EXPECT_FALSE (editor->tooltipWindow.allowTips());
    EXPECT_TRUE (editor->tooltipWindow.getTipFor (editor->bypassButton).isEmpty());
}

TEST_F (Window, BypassOnWhenOpenedDimsTheFirstPaint)
{
    editor.reset();
    setBypass (processor, true);
    editor = openEditor (processor);

    EXPECT_TRUE (editor->bypassButton.getToggleState());
    EXPECT_TRUE (isDimmed (TestImages::paint (*editor).getPixelAt (360, 300)));
}

TEST_F (Window, BypassSwitchedByTheHostDimsOnTheNextTick)
{
    TestWindow window (*editor);
    const auto faceplate = TestImages::paint (*editor).getPixelAt (360, 300);
    ASSERT_FALSE (isDimmed (faceplate));

    setBypass (processor, true);
    window.resetRepaints();
    editor->timerCallback();
    EXPECT_TRUE (editor->lastBypassed);
    EXPECT_TRUE (window.repaintedAreas().containsRectangle ({ 0, 0, 720, 480 }));
    EXPECT_TRUE (isDimmed (TestImages::paint (*editor).getPixelAt (360, 300)));

    // Nothing changes, nothing repaints.
    window.resetRepaints();
    editor->timerCallback();
    EXPECT_EQ (window.repaintCount(), 0);

    setBypass (processor, false);
    editor->timerCallback();
    EXPECT_FALSE (isDimmed (TestImages::paint (*editor).getPixelAt (360, 300)));
}

TEST_F (Window, ClickingBypassSwitchesItWithoutTakingFocus)
{
    TestWindow window (*editor);
    const auto centre = editor->bypassButton.getLocalBounds().getCentre().toFloat();

    window.click (editor->bypassButton, centre);
    EXPECT_GE (processor.rawBypass->load(), 0.5f);
    EXPECT_FALSE (editor->bypassButton.hasKeyboardFocus (false));

    editor->timerCallback();
    EXPECT_EQ (editor->focusedHeaderButton, nullptr);
    EXPECT_TRUE (editor->lastBypassed);

    window.click (editor->bypassButton, centre);
    EXPECT_LT (processor.rawBypass->load(), 0.5f);

    // The click area over the logo takes no focus either.
    window.click (editor->aboutButton, { 10.0f, 10.0f });
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);
}

TEST_F (Window, KeyboardFocusVisitsTheHeaderInOrderAndTheCanvasRingsIt)
{
    TestWindow window (*editor);

    struct Case
    {
        const char* name;
        bool somethingToUndoAndRedo;
        std::vector<juce::Component*> expected;
    };

    // Undo and redo are disabled, and so skipped, while there is nothing to undo or redo.
    const Case cases[] = {
        { "empty history", false, { &editor->aboutButton, &editor->abCompareButton, &editor->bypassButton } },
        { "undo and redo", true, { &editor->aboutButton, &editor->undoButton, &editor->redoButton, &editor->abCompareButton, &editor->bypassButton } },
    };

    for (const auto& c : cases)
    {
        if (c.somethingToUndoAndRedo)
        {
            setParameterAsGesture (processor, KestrovaParameters::ID::widthLow, 150.0f);
            setParameterAsGesture (processor, KestrovaParameters::ID::widthLow, 180.0f);
            processor.undoManager.undo();
            editor->timerCallback();
        }

        // The plug-in view getting keyboard focus keeps it on the window itself; Tab
        // enters the window's order at its first control and moves on from there.
        juce::Component::unfocusAllComponents();
        editor->grabKeyboardFocus();
        EXPECT_TRUE (editor->hasKeyboardFocus (false)) << c.name;

        for (auto* control : c.expected)
        {
            window.key (juce::KeyPress::tabKey);

            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), control) << c.name << ": " << control->getComponentID();

            // The next tick moves the ring there and repaints the canvas once.
            window.resetRepaints();
            editor->timerCallback();
            EXPECT_EQ (editor->focusedHeaderButton, control) << c.name << ": " << control->getComponentID();
            EXPECT_EQ (window.repaintCount(), 1) << c.name << ": " << control->getComponentID();
            EXPECT_EQ (window.repaintedAreas().getBounds(), juce::Rectangle<int> (0, 0, 720, 480));
        }
    }

    // Space on the focused switch works it, as on any toggle button.
    window.key (juce::KeyPress::returnKey);
    TestWindow::runMessageLoop (50);
    EXPECT_GE (processor.rawBypass->load(), 0.5f);
}

TEST (WindowTeardown, OpeningAndClosingLeavesNothingBehind)
{
    TheKestrovaAudioProcessor processor;

    // A window's life: a tick, a paint with its update badge showing (the badge has a
    // look-and-feel of its own, which must go without being touched afterwards), and
    // the deferred work it posted.
    const auto openAndClose = [&processor]
    {
        auto editor = openEditor (processor);
        editor->timerCallback();
        editor->updateBadge.setVisible (true);
        TestImages::paint (*editor);
        editor.reset();
        TestWindow::runMessageLoop (2);
    };

    // The first windows fill the process-wide fonts, logo and records, and the
    // framework's caches, which keep growing a little for a while.
    for (int i = 0; i < 100; ++i)
        openAndClose();

    // A window paints more texts than the framework keeps laid out, so every paint
    // replaces some of its cached layouts and the heap wanders by a few kilobytes
    // either way; what a window leaves behind grows the heap in every round.
    auto smallestGrowth = std::numeric_limits<long>::max();

    for (int round = 0; round < 3; ++round)
    {
        const auto before = (long) mallinfo2().uordblks;

        for (int i = 0; i < 50; ++i)
            openAndClose();

        smallestGrowth = juce::jmin (smallestGrowth, (long) mallinfo2().uordblks - before);
    }

    EXPECT_EQ (processor.getActiveEditor(), nullptr);

    // One control left behind per window would hold far more than this.
    EXPECT_LT (smallestGrowth, 8192L);
}
