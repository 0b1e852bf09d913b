/*
 * Checks the Mono card's setup, layout, painting and lamp easing. A window is used only where
 * repaints are counted. The card binds to "mono" in the processor's tree: a hidden ToggleButton
 * child carries the attachment, while the visible lens child draws a glow that the tests expect
 * each timerCallback to move a quarter of the way towards the parameter's state. Painting is
 * captured by RecordingContext and compared with fills, glyphs and gradient steps rebuilt here
 * from the same geometry, so any change to the lens drawing needs these expectations changed with
 * it. ticksToRest and labelColour measure the easing through repaint counts and the label glyph's
 * colour.
 */
#include "editor/KestrovaMonoCard.h"
#include "engine/PluginProcessor.h"
#include "support/DrawnText.h"
#include "support/KnobSteps.h"
#include "support/RecordingContext.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
using KestrovaGUI::MonoCard;
using KnobSteps::gradient;

// The unlit colour of the MONO label. The tests expect it to blend towards lampColour as the glow
// rises.
const juce::Colour label (0xffa6a6a2);
const juce::Colour lampColour (0xffe8e8e5);
const juce::String help ("Collapses the output to mono.");

class MonoCardTest : public testing::Test
{
protected:
    // The same 62 x 162 size the input tests use.
    void SetUp() override { card.setBounds (0, 0, 62, 162); }

    void setMono (bool on)
    {
        auto* mono = processor.parameterTree.getParameter ("mono");
        // The parameter takes a normalised value: 1 for on, 0 for off.
        mono->setValueNotifyingHost (on ? 1.0f : 0.0f);
    }

    // Ticks until a tick changes nothing; returns how many ticks moved the lamp.
    int ticksToRest()
    {
        // A fresh window per call starts the repaint count at zero. Returns the number of ticks
        // that repainted before the first quiet one, or -1 if 100 ticks never go quiet.
        TestWindow window (card);
        for (int ticks = 0; ticks < 100; ++ticks)
        {
            window.resetRepaints();
            card.timerCallback();
            if (window.repaintCount() == 0)
                return ticks;
        }
        return -1;
    }

    juce::Colour labelColour()
    {
        RecordingContext context;
        juce::Graphics g (context);
        card.paint (g);
        // Takes the first glyph's fill. If nothing was drawn it returns a default Colour, which
        // then fails any comparison.
        return context.glyphs.empty() ? juce::Colour() : context.glyphs.front().fill.colour;
    }

    TheKestrovaAudioProcessor processor;
    MonoCard card { processor.parameterTree, "mono", help };
};

juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
{
    // The square that bounds a circle of that centre and radius.
    return { centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius };
}

// What a line of the given thickness around a circle covers.
juce::Rectangle<float> ellipseOutline (juce::Rectangle<float> ellipse, float thickness)
{
    // A stroke is centred on the outline, so it reaches half its thickness to each side. A 45 px
    // ellipse at 8.5 with a 1 px line covers 8 to 54.
    return ellipse.expanded (thickness / 2.0f);
}

} // namespace

TEST_F (MonoCardTest, LensAndHiddenToggleAsSetUp)
{
    auto& lens = card.lens;
    EXPECT_EQ (lens.getName(), "MONO");
    EXPECT_EQ (lens.getButtonText(), "MONO");
    EXPECT_EQ (lens.getTitle(), "Mono");
    EXPECT_EQ (lens.getDescription(), help);
    EXPECT_EQ (lens.getTooltip(), help);
    EXPECT_TRUE (lens.isToggleable());
    // The lens does not flip its own state when clicked. The card sets its toggle state from the
    // parameter.
    EXPECT_FALSE (lens.getClickingTogglesState());
    EXPECT_TRUE (lens.getWantsKeyboardFocus());
    // No component focus outline: the ring is drawn by paintButton itself.
    EXPECT_FALSE (lens.hasFocusOutline());
    EXPECT_TRUE (lens.isVisible());
    EXPECT_EQ (lens.lampColour.getARGB(), 0xffe8e8e5u);

    // The toggle that carries the attachment: a child, but never shown.
    ASSERT_EQ (card.getNumChildComponents(), 2);
    auto* toggle = dynamic_cast<juce::ToggleButton*> (card.getChildComponent (0));
    ASSERT_NE (toggle, nullptr);
    EXPECT_FALSE (toggle->isVisible());
    EXPECT_TRUE (toggle->getBounds().isEmpty());
    EXPECT_TRUE (toggle->getButtonText().isEmpty());
}

TEST_F (MonoCardTest, LensSitsBetweenTheLabelAndTheFootGrownForItsGlow)
{
    // Horizontally the lens is centred as (width - 62) / 2 in integers: 62 and 63 give 0, and 41
    // gives -21 / 2, which truncates to -10.
    const struct
    {
        int width, height;
        juce::Rectangle<int> lens;
    } cases[] = {
        { 62, 162, { 0, 51, 62, 62 } },
        { 63, 163, { 0, 52, 62, 62 } },
        // Narrower than the lens: the offset truncates towards zero.
        { 41, 100, { -10, 20, 62, 62 } },
        { 0, 0, { -31, -31, 62, 62 } },
    };

    for (const auto& c : cases)
    {
        // The cases reuse one card, so each setSize lays it out again from the previous size.
        card.setSize (c.width, c.height);
        EXPECT_EQ (card.lens.getBounds(), c.lens) << c.width << " x " << c.height;
    }
}

TEST_F (MonoCardTest, LabelMonoInTheLabelColourLitByTheLamp)
{
    RecordingContext context;
    {
        juce::Graphics g (context);
        card.paint (g);
    }
    ASSERT_FALSE (context.glyphs.empty());
    const auto& font = context.glyphs.front().font;
    EXPECT_FLOAT_EQ (font.getHeight(), 10.5f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.16f);
    // The glyphs from index 0 must spell MONO centred in that box, and must account for every
    // glyph drawn, so MONO is the only text.
    EXPECT_EQ (DrawnText::expectCentred (context.glyphs, 0, "MONO", { 2, 4, 58, 17 }, "label"), context.glyphs.size());
    EXPECT_EQ (labelColour(), label);

    // Lit at construction when Mono is already on.
    setMono (true);
    MonoCard lit (processor.parameterTree, "mono", help);
    lit.setBounds (0, 0, 62, 162);
    EXPECT_TRUE (lit.lens.getToggleState());
    // Exactly 1, not an approach: a card that starts lit does not ease in.
    EXPECT_EQ (lit.lens.glow, 1.0f);
    RecordingContext litContext;
    {
        juce::Graphics g (litContext);
        lit.paint (g);
    }
    ASSERT_FALSE (litContext.glyphs.empty());
    EXPECT_EQ (litContext.glyphs.front().fill.colour, lampColour);
}

TEST_F (MonoCardTest, FollowsEveryWayTheParameterChangesWithinATickAndSettlesInAboutTwentyFour)
{
    // Another processor's saved state with Mono on, as a host would load it.
    juce::MemoryBlock monoOnState;
    {
        TheKestrovaAudioProcessor other;
        other.parameterTree.getParameter ("mono")->setValueNotifyingHost (1.0f);
        other.getStateInformation (monoOnState);
    }

    // The cases run in order on one card, each starting where the last left it: on, off, then on
    // and undone to off, then a loaded on. So from is always the opposite of on.
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool on; // after the change
    } cases[] = {
        { "host automation on", [&]
            { setMono (true); },
            true },
        { "host automation off", [&]
            { setMono (false); },
            false },
        { "undo of a switch", [&]
            {
                // The gesture and the flush make the switch an undoable step. ticksToRest lets the
                // lamp settle lit, so the undo starts from a full glow.
                auto* mono = processor.parameterTree.getParameter ("mono");
                mono->beginChangeGesture();
                mono->setValueNotifyingHost (1.0f);
                processor.parameterTree.copyState();
                mono->endChangeGesture();
                ticksToRest();
                ASSERT_TRUE (processor.undoManager.undo());
            },
            false },
        { "loaded state", [&]
            { processor.setStateInformation (monoOnState.getData(), (int) monoOnState.getSize()); },
            true },
    };

    for (const auto& c : cases)
    {
        c.change();
        const auto from = c.on ? 0.0f : 1.0f;
        const auto to = c.on ? 1.0f : 0.0f;
        // The lens takes glow steps of 0.002 or more, so it may rest just short of the lamp.
        ASSERT_NEAR (card.lens.glow, from, 0.002f) << c.name;

        card.timerCallback();
        // Turning on gives 0 + 0.25 = 0.25 after the first tick. Turning off gives 1 - 0.25 =
        // 0.75.
        const auto lamp = from + 0.25f * (to - from);
        EXPECT_EQ (card.lens.getToggleState(), c.on) << c.name;
        EXPECT_NEAR (card.lens.glow, lamp, 0.002f) << c.name;
        EXPECT_EQ (labelColour(), label.interpolatedWith (lampColour, lamp)) << c.name;

        // 0.75 to the power 24 is about 0.001: the lamp rests after 24 or 25 ticks in all.
        const auto more = ticksToRest();
        EXPECT_GE (more + 1, 24) << c.name;
        EXPECT_LE (more + 1, 25) << c.name;
        EXPECT_NEAR (card.lens.glow, to, 0.002f) << c.name;
        EXPECT_EQ (labelColour(), c.on ? lampColour : label) << c.name;
    }
}

TEST_F (MonoCardTest, ARestingCardRepaintsNothingOnItsTick)
{
    TestWindow window (card);
    window.resetRepaints();
    // A card that starts off and is never changed stays at rest: forty ticks repaint nothing.
    for (int i = 0; i < 40; ++i)
        card.timerCallback();
    EXPECT_EQ (window.repaintCount(), 0);
}

TEST_F (MonoCardTest, EveryLensStepInOrderWithItsShapeAndColour)
{
    // The 62 x 62 lens: a 46 px body at (8, 8), radius 23 around (31, 31).
    const juce::Point<float> c (31.0f, 31.0f);
    constexpr float r = 23.0f;
    // r2 = 0.74 × 23 = 17.02, the radius of the dark well.
    constexpr float r2 = 0.74f * r;

    const struct
    {
        const char* name;
        float glow;
        bool hovered, pressed;
    } cases[] = {
        { "dark", 0.0f, false, false },
        { "lit", 1.0f, false, false },
        { "hovered", 0.0f, true, false },
        { "pressed while easing", 0.5f, false, true },
        { "barely lit", 0.01f, true, false },
    };

    card.lens.setBounds (0, 0, 62, 62);
    for (const auto& k : cases)
    {
        card.lens.glow = k.glow;
        RecordingContext context;
        {
            juce::Graphics g (context);
            card.lens.paintButton (g, k.hovered, k.pressed);
        }

        // Strictly above 0.01, so "barely lit" at exactly 0.01 draws no halo and takes the unlit
        // face rim.
        const auto lit = k.glow > 0.01f;
        const auto hover = k.hovered ? 1.0f : 0.0f;
        // The face radius is 0.9 × 17.02 ≈ 15.32, shrinking to 0.85 × 17.02 ≈ 14.47 while pressed.
        const auto lensR = r2 * (k.pressed ? 0.85f : 0.9f);
        std::vector<KnobSteps::Step> expected;

        if (lit)
        {
            // 1.34 × 23 = 30.82, so the halo fits inside the 62 px lens.
            const auto bigR = 1.34f * r; // less than half of 62
            expected.push_back ({ "halo", gradient (c, { c.x + bigR, c.y }, true, { { 0.0, lampColour.withAlpha (0.13f * k.glow) }, { 1.0, juce::Colours::transparentBlack }, { r / bigR, lampColour.withAlpha (0.115f * k.glow) } }), circle (c, bigR) });
        }

        const auto bodyTop = k.hovered ? juce::Colour (0xff4b4f55) : juce::Colour (0xff3a3e45);
        // Runs top to bottom over the body, 8 to 54. Hover lightens only the top colour.
        expected.push_back ({ "body", gradient ({ 31.0f, 8.0f }, { 31.0f, 54.0f }, false, { { 0.0, bodyTop }, { 1.0, juce::Colour (0xff191b1f) }, { 0.55, juce::Colour (0xff26292f) } }), { 8.0f, 8.0f, 46.0f, 46.0f } });
        // Inset half a pixel, so the 1 px line covers exactly the body's 8..54 box.
        expected.push_back ({ "outline", juce::Colour (0xd90a0b0d), ellipseOutline ({ 8.5f, 8.5f, 45.0f, 45.0f }, 1.0f) });
        expected.push_back ({ "well", juce::Colour (0xff0c0d10), circle (c, r2) });

        juce::Path rim, rimStroke;
        // An arc from 1.08π to 1.72π, 0.8 px outside the well, stroked 1 px with butt ends. Only
        // its bounds are compared.
        rim.addCentredArc (c.x, c.y, r2 + 0.8f, r2 + 0.8f, 0.0f, 1.08f * juce::MathConstants<float>::pi, 1.72f * juce::MathConstants<float>::pi, true);
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (rimStroke, rim);
        expected.push_back ({ "rim light", juce::Colour (0x21ffffff), rimStroke.getBounds() });

        const auto faceBase = juce::Colour (0xff1b1d22);
        // Each face stop blends towards the lamp in proportion to the glow. At glow 0 they are the
        // plain dark colours.
        expected.push_back ({ "face", gradient ({ c.x, c.y - 0.1f * lensR }, { c.x, c.y + lensR }, true, { { 0.0, faceBase.interpolatedWith (lampColour.brighter (0.3f), 0.92f * k.glow) }, { 1.0, juce::Colour (0xff101216).interpolatedWith (lampColour, 0.35f * k.glow) }, { 0.62, faceBase.interpolatedWith (lampColour, 0.7f * k.glow) } }), circle (c, lensR) });
        if (k.pressed)
            expected.push_back ({ "pressed shade", juce::Colour (0x33000000), circle (c, lensR) });

        // The lit rim grows more opaque with the glow. The unlit rim is faint white, a little
        // stronger when hovered.
        const auto faceRim = lit ? lampColour.withAlpha (0.28f + 0.3f * k.glow) : juce::Colours::white.withAlpha (0.1f + 0.06f * hover);
        expected.push_back ({ "face rim", faceRim, ellipseOutline (circle (c, lensR), 1.0f) });

        // The highlight sits up and to the left of the centre, scaled with the face, so it moves
        // in when pressed.
        const juce::Point<float> h (c.x - 0.34f * lensR, c.y - 0.4f * lensR);
        const auto hr = 0.3f * lensR;
        expected.push_back ({ "highlight", gradient (h, { h.x + hr, h.y + hr }, true, { { 0.0, juce::Colours::white.withAlpha (0.26f + 0.08f * k.glow) }, { 1.0, juce::Colours::white.withAlpha (0.0f) } }), circle (h, hr) });

        // The recorded fills must match the expected list step by step, in this order.
        KnobSteps::expectSteps (context.fills, expected, k.name);
    }
}
