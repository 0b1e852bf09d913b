/*
 * Opens an editor in a test window and checks its header. The tests cover where the preset
 * selector and the about overlay sit, and that a tick redraws the selector after a parameter
 * changes. They check that the logo opens the overlay above everything without moving the focus,
 * and that switching tooltips off in the overlay silences the editor's tooltips while a fresh
 * editor starts with them on. A replaced URL launcher records any address the editor tries to
 * open, so the tests can check that none is.
 */
#include "editor/PluginEditor.h"
#include "editor/UrlLauncher.h"
#include "engine/KestrovaParameters.h"
#include "support/TestImages.h"
#include "support/TestWindow.h"
#include "tests/engine/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
namespace ID = KestrovaParameters::ID;

// Members are built in order, so the window wraps a finished editor and the launcher replacement
// lasts as long as the test.
class WindowHeader : public testing::Test
{
protected:
    void tick() { editor.timerCallback(); }

    TheKestrovaAudioProcessor processor;
    TheKestrovaAudioProcessorEditor editor { processor };
    TestWindow window { editor };
    juce::StringArray opened;
    const KestrovaGUI::UrlLauncher::ScopedReplacement launches { [this] (const juce::URL& url)
        { opened.add (url.toString (false)); } };
};

TEST_F (WindowHeader, SelectorAndPanelStandAtTheirPlaces)
{
    EXPECT_EQ (editor.presetSelector.getBounds(), juce::Rectangle<int> (270, 66, 180, 20));
    EXPECT_EQ (editor.presetSelector.getComponentID(), "presetSelector");
    EXPECT_EQ (editor.presetSelector.getParentComponent(), &editor.nativeContent);
    // One before the update badge's 12 in the focus order.
    EXPECT_EQ (editor.presetSelector.getExplicitFocusOrder(), 11);

    // The overlay covers the whole 720 by 480 canvas.
    EXPECT_EQ (editor.aboutOverlay.getBounds(), juce::Rectangle<int> (0, 0, 720, 480));
    EXPECT_EQ (editor.aboutOverlay.getComponentID(), "");
    EXPECT_FALSE (editor.aboutOverlay.isVisible());
    // As the last child, it paints over every other child of the canvas and is hit before them.
    EXPECT_EQ (editor.nativeContent.getChildComponent (editor.nativeContent.getNumChildComponents() - 1), &editor.aboutOverlay);
}

TEST_F (WindowHeader, TheTickShowsAPresetAKnobMovedOnto)
{
    // Everything of "Open Air" but Width High, then Width High moved onto it, as by its knob.
    processor.recallFactoryPreset (2);
    ProcessorTestSupport::setParameter (processor, ID::widthLow, 101.0f);
    tick();
    // Moving widthLow to 101 and back to 100 around one tick returns the processor to the recalled
    // preset, while the selector still shows what it saw at that tick.
    ProcessorTestSupport::setParameter (processor, ID::widthLow, 100.0f);

    const auto showing = [] (juce::Component& selector)
    { return TestImages::paint (selector); };
    // A fresh selector paints the processor's current state and is the reference for the editor's
    // own.
    KestrovaGUI::PresetSelector openAir (processor);
    openAir.setSize (180, 20);

    EXPECT_FALSE (TestImages::samePixels (showing (editor.presetSelector), showing (openAir)));
    // Only this tick brings the editor's selector back into step.
    tick();
    EXPECT_TRUE (TestImages::samePixels (showing (editor.presetSelector), showing (openAir)));
}

TEST_F (WindowHeader, LogoOpensThePanelOnTopWithoutTakingFocus)
{
    editor.bypassButton.grabKeyboardFocus();
    window.click (editor.aboutButton, { 60.0f, 18.0f });

    EXPECT_TRUE (editor.aboutOverlay.isVisible());
    // The click on the logo leaves the focus on bypass.
    EXPECT_TRUE (editor.bypassButton.hasKeyboardFocus (false));
    TestImages::save (TestImages::paint (editor), "window-about");

    // Above everything: a click on the preset selector's place lands on the dimmed layer and closes.
    window.click (editor.nativeContent, { 360.0f, 76.0f });
    EXPECT_FALSE (editor.aboutOverlay.isVisible());
    EXPECT_EQ (processor.getPresetDisplayName(), "Default");

    window.click (editor.aboutButton, { 60.0f, 18.0f });
    window.click (editor.aboutOverlay.closeButton, { 40.0f, 12.0f });
    EXPECT_FALSE (editor.aboutOverlay.isVisible());
    // Neither opening nor closing the panel sent an address to the launcher.
    EXPECT_TRUE (opened.isEmpty());
}

TEST_F (WindowHeader, TooltipsOffSilenceTheWholeWindowUntilItCloses)
{
    // Counts how many of three controls the tooltip window would give a tip for.
    const auto tipsShown = [this]
    {
        int shown = 0;

        for (auto* control : std::initializer_list<juce::Component*> { &editor.bypassButton, &editor.aboutButton, &editor.presetSelector })
            shown += editor.tooltipWindow.getTipFor (*control).isNotEmpty() ? 1 : 0;

        return shown;
    };

    ASSERT_EQ (tipsShown(), 3);

    window.click (editor.aboutButton, { 60.0f, 18.0f });
    EXPECT_TRUE (editor.aboutOverlay.tooltipToggle.getToggleState());
    window.click (editor.aboutOverlay.tooltipToggle, { 20.0f, 12.0f });
    window.click (editor.aboutOverlay.closeButton, { 40.0f, 12.0f });

    EXPECT_FALSE (editor.tooltipWindow.allowTips());
    // Tips are silenced for all three controls, not only for the overlay's own.
    EXPECT_EQ (tipsShown(), 0);

    window.click (editor.aboutButton, { 60.0f, 18.0f });
    // The toggle reflects the setting when the panel reopens.
    EXPECT_FALSE (editor.aboutOverlay.tooltipToggle.getToggleState());

    // A new window of the same processor starts with tooltips on.
    TheKestrovaAudioProcessorEditor another (processor);
    // The switch lives in each editor, not in the processor they share.
    EXPECT_TRUE (another.tooltipWindow.allowTips());
    another.aboutOverlay.setVisible (true);
    EXPECT_TRUE (another.aboutOverlay.tooltipToggle.getToggleState());
}
} // namespace
