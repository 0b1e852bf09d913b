/*
 * Drives the preset selector through a real test window and checks which preset name the processor
 * reports afterwards, whether a menu opened, and how often the selector announced a change. Header
 * hosts the selector the way the window does, and CountingSelector counts each
 * announceValueChange. The popup menu is found on the desktop by its accessibility role, and its
 * items are read and pressed through their accessibility handlers. Each test first puts the
 * processor into one Start state with start(), which also refreshes the selector and zeroes its
 * announcement count. The fixture's destructor dismisses any menu so that none survives into the
 * next test.
 */
#include "editor/KnobLookAndFeel.h"
#include "editor/PresetSelector.h"
#include "engine/KestrovaPresets.h"
#include "support/TestImages.h"
#include "support/TestWindow.h"
#include "tests/engine/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
namespace ID = KestrovaParameters::ID;
using KestrovaGUI::PresetSelector;

// Indices into the factory preset list, which the menu shows in order: Default 0, Open Sesame 1,
// Open Air 2, Wide Spread 3, Down Low, Up High 4.
constexpr int openAir = 2;
constexpr int downLowUpHigh = 4;

// Counts what the platform's accessibility bridge would have been told.
struct CountingSelector : PresetSelector
{
    using PresetSelector::PresetSelector;

    void announceValueChange() override
    {
        // Counts the announcement first, then keeps the base behaviour.
        ++announcements;
        PresetSelector::announceValueChange();
    }

    int announcements = 0;
};

// The selector as the window holds it: under the window's look-and-feel, after
// another focusable control, in a parent that notices a wheel reaching it.
struct Header : juce::Component
{
    // The selector is 180 by 20 at (60, 10). The zone tests rely on this width, and the wheel test
    // relies on the empty space around it.
    explicit Header (TheKestrovaAudioProcessor& processor)
        : selector (processor)
    {
        // The look-and-feel is cleared in the destructor, before the lookAndFeel member it points
        // to is destroyed.
        setLookAndFeel (&lookAndFeel);
        // As a keyboard focus container, the header lets Tab move from the before button on to the
        // selector.
        setFocusContainerType (FocusContainerType::keyboardFocusContainer);
        before.setWantsKeyboardFocus (true);
        addAndMakeVisible (before);
        addAndMakeVisible (selector);
        before.setBounds (0, 0, 40, 20);
        selector.setBounds (60, 10, 180, 20);
        setSize (300, 60);
    }

    ~Header() override { setLookAndFeel (nullptr); }

    // Counts only wheel events that reach the header itself, so the test can see whether the
    // selector let one through.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }

    KestrovaGUI::KnobLookAndFeel lookAndFeel;
    juce::TextButton before { "before" };
    CountingSelector selector;
    int wheels = 0;
};

// Counts the parameter changes the host is told of.
struct HostNotifications : juce::AudioProcessorListener
{
    // Each parameter change reported to listeners adds one, whatever the index or value.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int changes = 0;
};

//==============================================================================
// The preset menu as the framework shows it, reached through its window on the
// desktop and its items' own accessibility (their titles, ticks and press action).
juce::Component* shownMenu()
{
    auto& desktop = juce::Desktop::getInstance();

    // Walks the desktop's components from the top index down and returns the first showing window
    // whose accessibility role is popupMenu.
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i); window->isShowing())
            if (auto* handler = window->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::popupMenu)
                return window;

    return nullptr;
}

struct MenuItem
{
    juce::String text;
    bool ticked;
    juce::AccessibilityHandler* handler;
};

std::vector<MenuItem> itemsOf (juce::Component& menu)
{
    std::vector<MenuItem> items;

    // Only children with the menuItem role count. Each is kept with its title, its checked state
    // and the handler used later to press it.
    for (auto* child : menu.getChildren())
        if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem)
            items.push_back ({ handler->getTitle(), handler->getCurrentState().isChecked(), handler });

    return items;
}

juce::StringArray tickedItems (juce::Component& menu)
{
    juce::StringArray ticked;

    for (const auto& item : itemsOf (menu))
        if (item.ticked)
            ticked.add (item.text);

    return ticked;
}

// Picks an item as a user would, then lets the menu's result arrive.
void choose (juce::Component& menu, const juce::String& text)
{
    // Every item whose title matches is pressed; the message loop then runs so that the menu's
    // asynchronous result is delivered before the test checks anything.
    for (const auto& item : itemsOf (menu))
        if (item.text == text)
            item.handler->getActions().invoke (juce::AccessibilityActionType::press);

    TestWindow::runMessageLoop (100);
}

void closeAnyMenu()
{
    // Dismissal is also asynchronous, so the loop runs afterwards to let the menu close.
    juce::PopupMenu::dismissAllActiveMenus();
    TestWindow::runMessageLoop (50);
}

//==============================================================================
void setFromPreset (TheKestrovaAudioProcessor& processor, int index)
{
    // The preset's values array is parallel to kPresetParameterIDs. Each value is set as a plain
    // parameter change, not as a recall, so no preset counts as recalled.
    const auto& preset = KestrovaPresets::kFactoryPresets[(size_t) index];

    for (size_t i = 0; i < KestrovaPresets::kPresetParameterIDs.size(); ++i)
        ProcessorTestSupport::setParameter (processor, KestrovaPresets::kPresetParameterIDs[i], preset.values[i]);
}

// The live values of each starting point, reached as a user would.
enum class Start
{
    fresh, // a new instance: "Default"
    custom, // values of no preset, nothing recalled
    openAirEdited, // "Open Air" recalled, then Width High moved off it
    downLowUpHigh // the last preset, recalled
};

// Only widthLow, or widthHigh after a recall, is touched. A fresh processor is left as
// constructed.
void prepare (TheKestrovaAudioProcessor& processor, Start start)
{
    switch (start)
    {
        case Start::fresh:
            break;
        case Start::custom:
            // 123 is not a value any preset uses for widthLow, so the name becomes Custom.
            ProcessorTestSupport::setParameter (processor, ID::widthLow, 123.0f);
            break;
        case Start::openAirEdited:
            processor.recallFactoryPreset (openAir);
            // 171 moves Width High off Open Air's value; the knob-moving test below finds 170 to
            // be the value that completes the preset.
            ProcessorTestSupport::setParameter (processor, ID::widthHigh, 171.0f);
            break;
        case Start::downLowUpHigh:
            processor.recallFactoryPreset (downLowUpHigh);
            break;
    }
}

class SelectorTest : public testing::Test
{
protected:
    // Closes any menu a test left open, so that shownMenu in a later test cannot find it.
    ~SelectorTest() override { closeAnyMenu(); }

    void start (Start from)
    {
        prepare (processor, from);
        // Refreshing makes the selector catch up with the prepared state. Zeroing the count
        // afterwards means only the gesture under test is counted.
        header.selector.refreshIfNeeded();
        header.selector.announcements = 0;
    }

    // Reads the name from the processor, not from the selector's drawing, so the processor's state
    // is what gets compared.
    juce::String shown() { return processor.getPresetDisplayName(); }

    TheKestrovaAudioProcessor processor;
    Header header { processor };
    // A reference into the header, so that tests can reach the selector directly.
    CountingSelector& selector = header.selector;
    TestWindow window { header };
};

//==============================================================================
// Each way of stepping, from each starting point: the arrows' zones and the arrow keys
// step alike, from "Custom" onto the ends of the list and around its ends.
struct StepCase
{
    const char* name;
    Start from;
    const char* previous;
    const char* next;
};

// From Custom, previous wraps to the last preset and next to the first. An edited Open Air steps
// from Open Air's own index 2, to 1 and 3. The ends wrap both ways.
const StepCase stepCases[] = {
    { "Custom", Start::custom, "Down Low, Up High", "Default" },
    { "OpenAirEdited", Start::openAirEdited, "Open Sesame", "Wide Spread" },
    { "WrapsAfterTheLast", Start::downLowUpHigh, "Wide Spread", "Default" },
    { "WrapsBeforeTheFirst", Start::fresh, "Down Low, Up High", "Open Sesame" },
};

enum class Gesture
{
    clickLeftArrow,
    clickRightArrow,
    leftKey,
    rightKey,
    shiftLeftKey,
    rightButtonOnRightArrow
};

struct StepParam
{
    StepCase step;
    Gesture gesture;
};

// Lets gtest print a parameter as the step's name and the gesture's number.
void PrintTo (const StepParam& p, std::ostream* os) { *os << p.step.name << "/" << (int) p.gesture; }

class Stepping : public SelectorTest
    , public testing::WithParamInterface<StepParam>
{
};

TEST_P (Stepping, RecallsTheNeighbourAndShowsItAtOnce)
{
    const auto& [step, gesture] = GetParam();
    start (step.from);
    // Focus is given directly, so that the key gestures reach the selector.
    selector.grabKeyboardFocus();

    // Left-arrow clicks and Left keys, with or without Shift, step backwards. The right arrow,
    // whether clicked with the left or the right button, and the Right key step forwards.
    bool forward = false;

    switch (gesture)
    {
        case Gesture::clickLeftArrow:
            // x 5 lies in the left arrow zone, which ends before 16. x 172 lies in the right zone,
            // which starts at 165.
            window.click (selector, { 5.0f, 10.0f });
            break;
        case Gesture::clickRightArrow:
            window.click (selector, { 172.0f, 10.0f });
            forward = true;
            break;
        case Gesture::leftKey:
            EXPECT_TRUE (window.key (juce::KeyPress::leftKey));
            break;
        case Gesture::rightKey:
            EXPECT_TRUE (window.key (juce::KeyPress::rightKey));
            forward = true;
            break;
        case Gesture::shiftLeftKey:
            EXPECT_TRUE (window.key (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier));
            break;
        case Gesture::rightButtonOnRightArrow:
            window.click (selector, { 172.0f, 10.0f }, TestWindow::right());
            forward = true;
            break;
    }

    EXPECT_EQ (shown(), forward ? step.next : step.previous);
    EXPECT_EQ (selector.announcements, 1) << "the selector shows the new name without waiting for a tick";
    EXPECT_EQ (shownMenu(), nullptr);
}

// Crosses every step case with every gesture: 4 by 6 gives 24 instances.
std::vector<StepParam> stepParams()
{
    std::vector<StepParam> params;

    for (const auto& step : stepCases)
        for (auto gesture : { Gesture::clickLeftArrow, Gesture::clickRightArrow, Gesture::leftKey, Gesture::rightKey, Gesture::shiftLeftKey, Gesture::rightButtonOnRightArrow })
            params.push_back ({ step, gesture });

    return params;
}

// Names each instance as the step's name, an underscore and the gesture's number, for example
// Custom_3.
INSTANTIATE_TEST_SUITE_P (Table, Stepping, testing::ValuesIn (stepParams()), [] (const auto& info)
    { return std::string (info.param.step.name) + "_" + std::to_string ((int) info.param.gesture); });

//==============================================================================
TEST_F (SelectorTest, ZonesSplitTheWidthIntoArrowsAndName)
{
    // At 180 pixels the left arrow ends before x 16 and the right one starts at x 165.
    const struct
    {
        float x;
        const char* after; // the name after the click, or null where the menu opens
    } zones[] = {
        { 0.0f, "Down Low, Up High" },
        { 15.0f, "Down Low, Up High" },
        { 16.0f, nullptr },
        { 90.0f, nullptr },
        { 164.0f, nullptr },
        { 165.0f, "Open Sesame" },
        { 179.0f, "Open Sesame" },
    };

    for (const auto& zone : zones)
    {
        // Each click may change the preset, so Default is recalled and the selector refreshed
        // before each one. Every zone therefore starts from index 0.
        processor.recallFactoryPreset (0);
        selector.refreshIfNeeded();

        window.click (selector, { zone.x, 10.0f });

        // The middle zone opens the menu instead of stepping. The menu is closed again before the
        // next zone is clicked.
        if (zone.after == nullptr)
        {
            EXPECT_NE (shownMenu(), nullptr) << "x " << zone.x;
            EXPECT_EQ (shown(), "Default") << "x " << zone.x;
            closeAnyMenu();
        }
        else
        {
            EXPECT_EQ (shownMenu(), nullptr) << "x " << zone.x;
            EXPECT_EQ (shown(), zone.after) << "x " << zone.x;
        }
    }
}

TEST_F (SelectorTest, OnlyAReleaseInsideWithoutADragCounts)
{
    const struct
    {
        const char* name;
        juce::Point<float> press, dragTo, release;
    } gestures[] = {
        { "drag along the name", { 60.0f, 10.0f }, { 110.0f, 12.0f }, { 110.0f, 12.0f } },
        { "drag back to where it started", { 90.0f, 10.0f }, { 130.0f, 10.0f }, { 90.0f, 10.0f } },
        { "drag within the left arrow", { 2.0f, 2.0f }, { 13.0f, 17.0f }, { 13.0f, 17.0f } },
        { "release below", { 90.0f, 10.0f }, { 90.0f, 10.0f }, { 90.0f, 20.0f } },
        { "release to the right", { 172.0f, 10.0f }, { 172.0f, 10.0f }, { 180.0f, 10.0f } },
        { "release to the left", { 5.0f, 10.0f }, { 5.0f, 10.0f }, { -1.0f, 10.0f } },
    };

    for (const auto& gesture : gestures)
    {
        // Each gesture presses, drags and releases separately. A gesture that drags back to its
        // start point still changes nothing, and neither does a release at x 180, x -1 or y 20,
        // all outside the 180 by 20 selector.
        window.press (selector, gesture.press);
        window.dragTo (selector, gesture.dragTo);
        window.release (selector, gesture.release);

        EXPECT_EQ (shownMenu(), nullptr) << gesture.name;
        EXPECT_EQ (shown(), "Default") << gesture.name;
    }

    // No undo step appears, so none of these gestures touched a parameter.
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (SelectorTest, WheelChangesNothingAndStopsAtTheSelector)
{
    // The wheel is tried over the left arrow, the name and the right arrow.
    for (const auto x : { 5.0f, 90.0f, 172.0f })
        window.wheel (selector, { x, 10.0f }, -0.5f);

    EXPECT_EQ (shown(), "Default");
    EXPECT_EQ (shownMenu(), nullptr);
    EXPECT_EQ (header.wheels, 0);

    // Beside the selector the wheel does reach the parent.
    window.wheel (header, { 280.0f, 50.0f }, -0.5f);
    // (280, 50) lies outside the selector's (60, 10, 180, 20) rectangle, so this wheel event goes
    // to the header.
    EXPECT_EQ (header.wheels, 1);
}

TEST_F (SelectorTest, ReturnAndSpaceOpenTheMenuWhateverModifiersAreHeld)
{
    selector.grabKeyboardFocus();

    // Each of the two keys is tried with no modifiers and with four modifier sets. window.key
    // returning true means the selector consumed the key.
    for (const auto code : { (int) juce::KeyPress::returnKey, (int) juce::KeyPress::spaceKey })
        for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::shiftModifier), juce::ModifierKeys (juce::ModifierKeys::commandModifier), juce::ModifierKeys (juce::ModifierKeys::altModifier), juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier) })
        {
            EXPECT_TRUE (window.key (code, mods)) << code << " " << mods.getRawFlags();
            EXPECT_NE (shownMenu(), nullptr) << code << " " << mods.getRawFlags();
            closeAnyMenu();
            // Focus is taken back after each menu, so the next key press reaches the selector
            // again.
            selector.grabKeyboardFocus();
        }
}

TEST_F (SelectorTest, UpAndDownPassOn)
{
    selector.grabKeyboardFocus();

    // A false return means the selector did not consume the key, which leaves it for the
    // components around it.
    for (const auto code : { juce::KeyPress::upKey, juce::KeyPress::downKey })
        EXPECT_FALSE (window.key (code));

    EXPECT_EQ (shown(), "Default");
    EXPECT_EQ (shownMenu(), nullptr);
}

TEST_F (SelectorTest, AClickGivesNoFocusAndTabGivesTheRing)
{
    // The ring runs along the top edge, where nothing else is drawn.
    const auto ringShows = [this]
    { return TestImages::paint (selector).getPixelAt (90, 0) != juce::Colours::black; };

    // Clicking an arrow steps the preset, but it must not give the selector keyboard focus.
    window.click (selector, { 5.0f, 10.0f });
    window.click (selector, { 172.0f, 10.0f });
    EXPECT_FALSE (selector.hasKeyboardFocus (false));
    EXPECT_FALSE (ringShows());

    // Tab from the before button moves focus to the selector, and the ring then shows on the top
    // edge.
    header.before.grabKeyboardFocus();
    window.key (juce::KeyPress::tabKey);
    EXPECT_TRUE (selector.hasKeyboardFocus (false));
    EXPECT_TRUE (ringShows());
}

TEST_F (SelectorTest, AKnobMovingOntoAPresetIsAnnouncedOnce)
{
    // All of "Open Air" but Width High, set as knobs would set them.
    setFromPreset (processor, openAir);
    // Every preset parameter matches Open Air except Width High, so the processor reports Custom.
    ProcessorTestSupport::setParameter (processor, ID::widthHigh, 171.0f);
    // A fresh start changes nothing more here; it only refreshes the selector and zeroes its
    // count.
    start (Start::fresh);
    ASSERT_EQ (shown(), "Custom");

    ProcessorTestSupport::setParameter (processor, ID::widthHigh, 170.0f);

    // Three refreshes after one change give one announcement, so a refresh announces only when the
    // shown name changes.
    for (int tick = 0; tick < 3; ++tick)
        selector.refreshIfNeeded();

    EXPECT_EQ (shown(), "Open Air");
    EXPECT_EQ (selector.announcements, 1);
}

//==============================================================================
TEST_F (SelectorTest, MenuListsThePresetsAndTicksTheCurrentOne)
{
    const struct
    {
        Start from;
        juce::StringArray ticked;
    } cases[] = {
        { Start::fresh, { "Default" } },
        { Start::custom, {} },
        { Start::openAirEdited, { "Open Air" } },
    };

    for (const auto& c : cases)
    {
        start (c.from);
        window.click (selector, { 90.0f, 10.0f });

        auto* menu = shownMenu();
        ASSERT_NE (menu, nullptr);
        // The menu is at least as wide as the selector.
        EXPECT_GE (menu->getWidth(), selector.getWidth());

        juce::StringArray texts;

        for (const auto& item : itemsOf (*menu))
            texts.add (item.text);

        EXPECT_EQ (texts, juce::StringArray ({ "Default", "Open Sesame", "Open Air", "Wide Spread", "Down Low, Up High" }));
        // An edited Open Air still ticks Open Air, while Custom values tick nothing.
        EXPECT_EQ (tickedItems (*menu), c.ticked);
        closeAnyMenu();
    }
}

TEST_F (SelectorTest, ChoosingFromTheMenuRecallsThatPreset)
{
    start (Start::openAirEdited);
    window.click (selector, { 90.0f, 10.0f });
    choose (*shownMenu(), "Wide Spread");

    EXPECT_EQ (shown(), "Wide Spread");
    EXPECT_EQ (selector.announcements, 1);
    EXPECT_EQ (shownMenu(), nullptr);
}

TEST_F (SelectorTest, ChoosingTheCurrentPresetRecallsItOnceMore)
{
    processor.recallFactoryPreset (openAir);
    // A fresh start leaves the recalled Open Air as it is; it only refreshes the selector and
    // zeroes its announcement count.
    start (Start::fresh);

    HostNotifications host;
    processor.addListener (&host);

    window.click (selector, { 90.0f, 10.0f });
    choose (*shownMenu(), "Open Air");
    processor.removeListener (&host);

    // Choosing Open Air again re-sends every preset parameter to the host, one change per
    // parameter ID.
    EXPECT_EQ (host.changes, (int) KestrovaPresets::kPresetParameterIDs.size());
    EXPECT_EQ (shown(), "Open Air");
    // The name stays the same, so nothing is announced.
    EXPECT_EQ (selector.announcements, 0);
}

TEST_F (SelectorTest, DismissedMenuChangesNothing)
{
    window.click (selector, { 90.0f, 10.0f });
    ASSERT_NE (shownMenu(), nullptr);
    closeAnyMenu();

    EXPECT_EQ (shown(), "Default");
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (SelectorTest, MenuOutlivingItsSelectorDoesNothing)
{
    // A second selector that goes away, as the window does, while its menu is open.
    auto doomed = std::make_unique<PresetSelector> (processor);
    // The second selector sits at y 35, below the first, so clicking it opens its own menu.
    header.addAndMakeVisible (*doomed);
    doomed->setBounds (60, 35, 180, 20);

    window.click (*doomed, { 90.0f, 10.0f });
    auto* menu = shownMenu();
    ASSERT_NE (menu, nullptr);

    // The selector is destroyed while its menu is still open. The later choice must neither recall
    // a preset nor leave an undo step.
    doomed.reset();
    choose (*menu, "Wide Spread");

    EXPECT_EQ (shown(), "Default");
    EXPECT_FALSE (processor.undoManager.canUndo());
}

//==============================================================================
TEST_F (SelectorTest, AccessibilityIsAReadOnlyComboBoxWhoseActionsOpenTheMenu)
{
    EXPECT_EQ (selector.getTitle(), "Preset");
    EXPECT_EQ (selector.getDescription(), "Factory preset");
    EXPECT_EQ (selector.getTooltip(), "Factory presets are starting points: pick one, then adjust to taste. Click the name for the list, or use the arrows or Left/Right keys to step. Mono and Bypass stay as they are.");

    auto* handler = selector.getAccessibilityHandler();
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::comboBox);

    auto* value = handler->getValueInterface();
    ASSERT_NE (value, nullptr);
    EXPECT_TRUE (value->isReadOnly());
    EXPECT_EQ (value->getCurrentValueAsString(), "Default");

    // Asked afresh, before any refresh of the selector.
    prepare (processor, Start::openAirEdited);
    // The value is read from the processor's current state without any refresh. The edited preset
    // reads as its name followed by " *".
    EXPECT_EQ (value->getCurrentValueAsString(), "Open Air *");

    // Setting the value through accessibility changes nothing, as befits a read-only value.
    value->setValueAsString ("Wide Spread");
    EXPECT_EQ (shown(), "Open Air *");

    // Both the press and the showMenu actions report success and open the menu. It is closed again
    // before the next action.
    for (const auto action : { juce::AccessibilityActionType::press, juce::AccessibilityActionType::showMenu })
    {
        EXPECT_TRUE (handler->getActions().invoke (action));
        EXPECT_NE (shownMenu(), nullptr);
        closeAnyMenu();
    }
}
} // namespace
