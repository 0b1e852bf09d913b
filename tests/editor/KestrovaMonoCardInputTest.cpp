/*
 * Drives the Mono card's lens through each input route a user has: mouse clicks in a TestWindow,
 * Return after keyboard focus, Tab, and the accessibility press and toggle actions. A
 * GestureRecorder attached to the processor records begin, value and end events per parameter, so
 * each test can check that one input makes exactly one host gesture, and the undo helper counts
 * the resulting steps. The lens's toggle state and glow are expected to follow the parameter only
 * when the card's timerCallback runs. Its focus ring is read back from a RecordingContext. The
 * Panel puts a focusable button before the card so Tab has somewhere to start.
 */
#include "editor/KestrovaMonoCard.h"
#include "engine/PluginProcessor.h"
#include "support/GestureRecorder.h"
#include "support/RecordingContext.h"
#include "support/TestWindow.h"

#include "engine/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using KestrovaGUI::MonoCard;
using ProcessorTestSupport::parameterValue;
using ProcessorTestSupport::undoAllSteps;
using Kind = GestureRecorder::Event::Kind;

// The Mono card after something else that can hold the focus, in a window of its own.
class Panel : public juce::Component
{
public:
    // The card is placed at x 70, so it needs its 62 x 162 size and a panel 132 wide to hold both.
    // Being a keyboard focus container lets Tab move from before to the lens.
    explicit Panel (MonoCard& card)
    {
        before.setWantsKeyboardFocus (true);
        addAndMakeVisible (before);
        before.setBounds (0, 0, 60, 20);
        addAndMakeVisible (card);
        card.setBounds (70, 0, 62, 162);
        setFocusContainerType (FocusContainerType::keyboardFocusContainer);
        setSize (132, 162);
    }

    juce::TextButton before { "before" };
};

class MonoCardInput : public testing::Test
{
protected:
    // Reads the parameter's value and treats 0.5 or above as on.
    bool monoOn() { return parameterValue (processor, "mono") >= 0.5f; }

    // Polls in 5 ms steps so an input whose effect arrives through the message loop has time to
    // land. Gives up after about a second whether or not it has.
    void untilMonoIs (bool on)
    {
        for (int waited = 0; waited < 1000 && monoOn() != on; waited += 5)
            TestWindow::runMessageLoop (5);
    }

    // (31, 31) is the centre of the 62 x 62 lens.
    void clickLens() { window.click (card.lens, { 31.0f, 31.0f }); }

    // The lens's drawing: its focus ring, when drawn, is its last step, in the lamp colour.
    bool ringDrawn()
    {
        // Paints the lens neither hovered nor pressed. The Graphics is scoped so it is gone before
        // the recorded fills are read.
        RecordingContext context;
        {
            juce::Graphics g (context);
            card.lens.paintButton (g, false, false);
        }
        return ! context.fills.empty() && context.fills.back().fill.colour.getARGB() == 0x8ce8e8e5u;
    }

    // Built in this order: the recorder watches the processor, the card binds "mono" in its tree,
    // the panel holds the card and the window shows the panel. They are destroyed in reverse.
    TheKestrovaAudioProcessor processor;
    GestureRecorder host { processor };
    MonoCard card { processor.parameterTree, "mono", "help" };
    Panel panel { card };
    TestWindow window { panel };
};
} // namespace

TEST_F (MonoCardInput, AClickFlipsTheParameterAsOneGestureAndTheLensFollowsOnTheNextTick)
{
    auto* handler = card.lens.getAccessibilityHandler();
    clickLens();

    EXPECT_TRUE (monoOn());
    // One click gives one begin, one value and one end, with no extra values between.
    EXPECT_EQ (host.kindsFor ("mono"), (std::vector<Kind> { Kind::begin, Kind::value, Kind::end }));
    // The lens and its checked state follow the parameter, not the click.
    EXPECT_FALSE (card.lens.getToggleState());
    EXPECT_FALSE (handler->getCurrentState().isChecked());

    card.timerCallback();
    EXPECT_TRUE (card.lens.getToggleState());
    EXPECT_TRUE (handler->getCurrentState().isChecked());
    // The first tick moves the glow a quarter of the way from 0 to 1.
    EXPECT_NEAR (card.lens.glow, 0.25f, 1.0e-6f);

    // The tree records each change when it next flushes, as its own timer does between clicks.
    processor.parameterTree.copyState();
    clickLens();
    EXPECT_FALSE (monoOn());
    EXPECT_EQ (undoAllSteps (processor), 2);
}

TEST_F (MonoCardInput, AClickWhileTheLampEasesReversesItFromWhereItIs)
{
    clickLens();
    // After six ticks the glow is 1 - 0.75^6, about 0.82, which lies inside the bounds checked
    // below.
    for (int i = 0; i < 6; ++i)
        card.timerCallback();
    const auto level = card.lens.glow;
    ASSERT_GT (level, 0.5f);
    ASSERT_LT (level, 1.0f);

    // The next tick moves the glow a quarter of the way back towards 0 from where it was, not from
    // 1. With a level of about 0.82 it gives about 0.62.
    clickLens();
    card.timerCallback();
    EXPECT_FALSE (card.lens.getToggleState());
    EXPECT_NEAR (card.lens.glow, 0.75f * level, 1.0e-5f);
}

TEST_F (MonoCardInput, KeysAndAssistiveTechnologyFlipTheParameterLikeAClick)
{
    // Each way starts from what the previous one left, so the three alternately turn Mono on and
    // off.
    const struct
    {
        const char* name;
        std::function<void()> activate;
    } ways[] = {
        { "Return on the lens", [this]
            {
                card.lens.grabKeyboardFocus();
                EXPECT_TRUE (window.key (juce::KeyPress::returnKey));
            } },
        { "accessibility press", [this]
            { card.lens.getAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::press); } },
        { "accessibility toggle", [this]
            { card.lens.getAccessibilityHandler()->getActions().invoke (juce::AccessibilityActionType::toggle); } },
    };

    for (const auto& way : ways)
    {
        const auto wasOn = monoOn();
        // Cleared so kindsFor sees only this way's events.
        host.events.clear();
        way.activate();
        untilMonoIs (! wasOn);

        EXPECT_NE (monoOn(), wasOn) << way.name;
        EXPECT_EQ (host.kindsFor ("mono"), (std::vector<Kind> { Kind::begin, Kind::value, Kind::end })) << way.name;
        // The lens state catches up only on the card's tick, as with a click.
        card.timerCallback();
        EXPECT_EQ (card.lens.getToggleState(), ! wasOn) << way.name;
    }
}

TEST_F (MonoCardInput, TheLensIsAToggleForAssistiveTechnology)
{
    auto* handler = card.lens.getAccessibilityHandler();
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::toggleButton);
    EXPECT_EQ (handler->getTitle(), "Mono");
    EXPECT_EQ (handler->getDescription(), "help");
    EXPECT_TRUE (handler->getCurrentState().isCheckable());
    EXPECT_TRUE (handler->getActions().contains (juce::AccessibilityActionType::press));
    EXPECT_TRUE (handler->getActions().contains (juce::AccessibilityActionType::toggle));
    // The lens offers press and toggle but no focus action. Its title reads "Mono", unlike its
    // name and text "MONO".
    EXPECT_FALSE (handler->getActions().contains (juce::AccessibilityActionType::focus));
    // With no value or text interface, the lens's state reaches assistive technology only through
    // the checked state.
    EXPECT_EQ (handler->getValueInterface(), nullptr);
    EXPECT_EQ (handler->getTextInterface(), nullptr);
}

TEST_F (MonoCardInput, TabDrawsTheLensRingAndAClickFocusesWithoutIt)
{
    panel.before.grabKeyboardFocus();
    // Tab from before lands on the lens, the next focusable item in the panel.
    window.key (juce::KeyPress::tabKey);
    ASSERT_TRUE (card.lens.hasKeyboardFocus (false));
    EXPECT_TRUE (ringDrawn());

    // The ring: 1.5 px outside the 46 px body, 1.2 px wide, in the lamp colour.
    RecordingContext context;
    {
        juce::Graphics g (context);
        card.lens.paintButton (g, false, false);
    }
    // The 46 px body starts at 8 in the 62 px lens. The ring's centre line lies 1.5 px outside it,
    // and half the 1.2 px width adds 0.6 more: 8 - 2.1 = 5.9, and 46 + 2 × 2.1 = 50.2.
    const auto ring = context.fills.back().path.getBounds();
    for (const auto edge : { ring.getX(), ring.getY() })
        EXPECT_NEAR (edge, 5.9f, 1.0e-4f);
    for (const auto side : { ring.getWidth(), ring.getHeight() })
        EXPECT_NEAR (side, 50.2f, 1.0e-4f);

    panel.before.grabKeyboardFocus();
    // Once the focus moves away, the ring is gone at the next paint.
    EXPECT_FALSE (ringDrawn());

    // A click also gives the lens focus, but a ring is drawn only for focus that came by keyboard.
    clickLens();
    ASSERT_TRUE (card.lens.hasKeyboardFocus (false));
    EXPECT_FALSE (ringDrawn());
}
