#include "ProductUpdateFeed.h"

#include "editor/PluginEditor.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Editor = TheKestrovaAudioProcessorEditor;

// The focus as the window takes it (as when a host gives it to the plug-in's
// view), where it rests on the window itself, then each Tab until the focus comes
// round to the first control again: the round does not pass the window itself.
std::vector<juce::Component*> tabOrder (Editor& editor, TestWindow& window)
{
    editor.grabKeyboardFocus();
    EXPECT_TRUE (editor.hasKeyboardFocus (false));
    std::vector<juce::Component*> visited;

    for (int i = 0; i < 40; ++i)
    {
        window.key (juce::KeyPress::tabKey);
        auto* focused = juce::Component::getCurrentlyFocusedComponent();

        if (focused == nullptr || (! visited.empty() && focused == visited.front()))
            break;

        visited.push_back (focused);
    }

    return visited;
}

// What the keyboard can reach: components shown and wanting the focus (which a
// disabled one does not).
std::vector<juce::Component*> focusableControls (juce::Component& root)
{
    std::vector<juce::Component*> found;

    for (auto* child : root.getChildren())
    {
        if (! child->isVisible())
            continue;

        if (child->getWantsKeyboardFocus())
            found.push_back (child);

        const auto inner = focusableControls (*child);
        found.insert (found.end(), inner.begin(), inner.end());
    }

    return found;
}

juce::String tooltipOf (juce::Component& c)
{
    auto* client = dynamic_cast<juce::TooltipClient*> (&c);
    return client != nullptr ? client->getTooltip() : juce::String();
}

juce::String nameOf (juce::Component& c)
{
    return c.getTitle().isNotEmpty() ? c.getTitle() : juce::String (typeid (c).name());
}

// The knob row as the keyboard visits it: the seven knobs from Perspective on, then the Mono lens.
std::vector<juce::Component*> knobRow (Editor& e)
{
    return {
        &e.perspectiveCard.slider,
        &e.lowCard.slider,
        &e.lowSplitCard.slider,
        &e.midCard.slider,
        &e.highSplitCard.slider,
        &e.highCard.slider,
        &e.integrityCard.slider,
        &e.monoCard.lens,
    };
}

// Tab's path from the window's start against the expected one, header part first.
void expectTabOrder (Editor& e, TestWindow& window, std::vector<juce::Component*> expected)
{
    const auto knobs = knobRow (e);
    expected.insert (expected.end(), knobs.begin(), knobs.end());

    const auto visited = tabOrder (e, window);
    ASSERT_EQ (visited.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (visited[i], expected[i]) << i << ": " << nameOf (*visited[i]) << " instead of " << nameOf (*expected[i]);
}

// A window with every control it can show: something to undo and to redo, and the
// update badge shown after a check that found a newer release.
class FullWindow : public testing::Test
{
protected:
    FullWindow()
    {
        auto& service = ProductUpdateFeed::restart (ProductUpdateFeed::announcing ("1.0.2"));

        // Two steps, one of them undone.
        processor.recallFactoryPreset (1);
        processor.recallFactoryPreset (2);
        processor.undoManager.undo();

        editor = std::make_unique<Editor> (processor);
        window = std::make_unique<TestWindow> (*editor);

        ProductUpdateFeed::tickThroughCheck (*editor, service);
    }

    TheKestrovaAudioProcessor processor;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<TestWindow> window;
};

TEST_F (FullWindow, EveryFocusableControlHasATitleAndItsTooltipAndDescription)
{
    auto& e = *editor;
    ASSERT_TRUE (e.undoButton.isEnabled() && e.redoButton.isEnabled() && e.updateBadge.isVisible());
    e.aboutOverlay.setVisible (true);

    // Tooltips everywhere but on the About panel's backdrop and its switch.
    const std::set<juce::Component*> withoutTooltip { &e.aboutOverlay.backdropButton, &e.aboutOverlay.tooltipToggle };

    std::set<juce::Component*> withDescription { &e.presetSelector, &e.updateBadge, &e.aboutOverlay.tooltipToggle };

    for (auto* knob : knobRow (e))
        withDescription.insert (knob);

    const auto controls = focusableControls (e.nativeContent);
    std::set<juce::Component*> seen (controls.begin(), controls.end());

    // Six header buttons, the selector, eight knobs and lenses, seven parts of the About panel.
    EXPECT_EQ (controls.size(), (size_t) 22);

    for (auto* expected : withDescription)
        EXPECT_EQ (seen.count (expected), 1u) << nameOf (*expected);

    for (auto* control : controls)
    {
        SCOPED_TRACE (nameOf (*control).toStdString());
        EXPECT_TRUE (control->getTitle().isNotEmpty());
        EXPECT_EQ (tooltipOf (*control).isNotEmpty(), withoutTooltip.count (control) == 0);

        if (withDescription.count (control) != 0)
        {
            EXPECT_TRUE (control->getDescription().isNotEmpty());
        }
    }
}

TEST_F (FullWindow, TabVisitsTheControlsInTheWindowsOrder)
{
    auto& e = *editor;
    ASSERT_TRUE (e.undoButton.isEnabled() && e.redoButton.isEnabled() && e.updateBadge.isVisible());

    expectTabOrder (e, *window, { &e.aboutButton, &e.undoButton, &e.redoButton, &e.abCompareButton, &e.bypassButton, &e.presetSelector, &e.updateBadge });
}

TEST (WindowTabOrder, SkipsWhatIsDisabledOrHidden)
{
    ProductUpdateFeed::restart (ProductUpdateFeed::announcing ("1.0.1"));
    TheKestrovaAudioProcessor processor;
    Editor e (processor);
    TestWindow window (e);

    // Undo and redo have nothing to do, and no update was found.
    expectTabOrder (e, window, { &e.aboutButton, &e.abCompareButton, &e.bypassButton, &e.presetSelector });
}
} // namespace
