/*
 * Exercises the Kestrova parameter card against a real processor's parameter tree. It checks each
 * layout style's geometry, the activity glow, the slider's accessibility setup, the value editor's
 * look and the readout's hold-and-fade timing. Each test builds a card through the fixture's
 * makeCard, then inspects what a recording paint captured or what the probes report. Tests that
 * open the value editor first put the card in a TestWindow, because the editor takes keyboard
 * focus. Animation steps come from calling timerCallback directly, so the tests fix exact tick
 * counts instead of waiting on a timer.
 */
#include "editor/KestrovaParameterCard.h"
#include "engine/PluginProcessor.h"
#include "kit/Fonts.h"
#include "ParameterCardProbes.h"
#include "support/DrawnText.h"
#include "support/KnobSteps.h"
#include "support/RecordingContext.h"
#include "support/TestWindow.h"

#include "engine/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using KestrovaGUI::ParameterCard;
using ProcessorTestSupport::setParameter;
using namespace ParameterCardProbes;

// Slider property the glow reads its strength from. The tests set it directly, and a missing, zero
// or negative value draws no glow.
const juce::Identifier activityKey ("kestrovaKnobActivity");
// Reference glow colour used to build the expected gradient in the integrity test; it has the same
// ARGB value the first test checks on kGlowColour.
const juce::Colour pink (0xffffe0ff);

// Each test gets a fresh processor, so parameter values set in one test don't carry into the next.
class ParameterCardTest : public testing::Test
{
protected:
    // Builds a card bound to the named parameter with help text made from the label. It sizes the
    // card before returning so the layout is in place before any paint, probe or window.
    std::unique_ptr<ParameterCard> makeCard (const char* label, const char* id, int style, int width, int height)
    {
        auto card = std::make_unique<ParameterCard> (processor.parameterTree, ParameterCard::Config { label, id, "Help for " + juce::String (label), style });
        card->setSize (width, height);
        return card;
    }

    TheKestrovaAudioProcessor processor;
};

// Calls the timer callback directly, so each call is exactly one animation step with no wall-clock
// timing involved.
void tick (ParameterCard& card, int times = 1)
{
    for (int i = 0; i < times; ++i)
        card.timerCallback();
}
} // namespace

TEST_F (ParameterCardTest, GlowColourIsTheBrandPink)
{
    EXPECT_EQ (ParameterCard::kGlowColour.getARGB(), 0xffffe0ffu);
}

TEST_F (ParameterCardTest, LayoutTitleReadoutKnobAndValueEditorOfEachStyle)
{
    // Style 0 is the full card and style 1 the compact one. The glow centre is the slider's bounds
    // plus half their size, e.g. the standard card's (6, 21, 86, 119) gives (6 + 43, 21 + 59.5) =
    // (49, 80.5).
    const struct
    {
        const char* name;
        const char* label;
        const char* parameterID;
        int style, width, height;
        juce::Rectangle<int> title, slider, readout, valueEditor;
        float radius;
        juce::Point<float> centre;
        float titleHeight, readoutHeight;
        const char* readoutText;
    } cases[] = {
        { "standard", "LOW", "widthLow", 0, 98, 162, { 0, 0, 98, 17 }, { 6, 21, 86, 119 }, { 0, 144, 98, 18 }, { 1, 144, 96, 18 }, 37.0f, { 49.0f, 80.5f }, 10.5f, 12.5f, "100.0 %" },
        { "perspective", "PERSPECTIVE", "perspective", 0, 160, 176, { 0, 0, 160, 17 }, { 6, 21, 148, 133 }, { 0, 158, 160, 18 }, { 32, 158, 96, 18 }, 60.5f, { 80.0f, 87.5f }, 10.5f, 12.5f, "100.0 %" },
        { "compact", "LOW SPLIT", "crossoverLowMid", 1, 64, 90, { 0, 0, 64, 14 }, { 0, 18, 64, 52 }, { 0, 74, 64, 16 }, { 0, 74, 64, 16 }, 20.0f, { 32.0f, 44.0f }, 9.0f, 11.0f, "300 Hz" },
    };

    for (const auto& c : cases)
    {
        auto card = makeCard (c.label, c.parameterID, c.style, c.width, c.height);
        EXPECT_EQ (card->slider.getBounds(), c.slider) << c.name;

        // Title in capitals in its strip, then the readout (woken by the first value) in its own.
        const auto drawn = record (*card);
        ASSERT_FALSE (drawn.glyphs.empty()) << c.name;
        const auto& titleFont = drawn.glyphs.front().font;
        EXPECT_EQ (titleFont.getTypefaceName(), Fonts::get().medium (c.titleHeight).getTypefaceName()) << c.name;
        EXPECT_FLOAT_EQ (titleFont.getHeight(), c.titleHeight) << c.name;
        EXPECT_FLOAT_EQ (titleFont.getExtraKerningFactor(), 0.16f) << c.name;
        EXPECT_EQ (drawn.glyphs.front().fill.colour.getARGB(), 0xffa6a6a2u) << c.name;
        const auto titleGlyphs = DrawnText::expectCentred (drawn.glyphs, 0, c.label, c.title, juce::String (c.name) + " title");

        ASSERT_LT (titleGlyphs, drawn.glyphs.size()) << c.name;
        const auto& readout = drawn.glyphs[titleGlyphs];
        EXPECT_TRUE (isReadoutGlyph (readout)) << c.name;
        EXPECT_FLOAT_EQ (readout.font.getHeight(), c.readoutHeight) << c.name;
        EXPECT_EQ (readout.fill.colour.getARGB(), 0xffe8e8e5u) << c.name;
        DrawnText::expectCentred (drawn.glyphs, titleGlyphs, c.readoutText, c.readout, juce::String (c.name) + " readout");

        // The glow, at a strength too small to reach the strips, is centred on the knob and
        // starts 2.2 px outside it: it shows the knob square the look-and-feel draws in.
        card->slider.getProperties().set (activityKey, 0.01);
        // A fresh paint with the activity set keeps only the fill steps; exactly one gradient
        // means the glow is the card's only fill.
        const auto glow = record (*card).fills;
        ASSERT_EQ (glow.size(), 1u) << c.name;
        ASSERT_TRUE (glow[0].fill.isGradient()) << c.name;
        const auto& ring = *glow[0].fill.gradient;
        // For a radial gradient point2 lies on the outer edge, so this distance is the ring's
        // outer radius: at strength 0.01 it is r + 6.5 + 4.5 × 0.01, e.g. 43.545 for r = 37.
        const auto outer = ring.point1.getDistanceFrom (ring.point2);
        EXPECT_NEAR (ring.point1.x, c.centre.x, 1.0e-4) << c.name;
        EXPECT_NEAR (ring.point1.y, c.centre.y, 1.0e-4) << c.name;
        EXPECT_NEAR (outer, c.radius + 6.5f + 0.045f, 1.0e-4) << c.name;
        // Colour stop 1 is the ring's inner edge as a share of the outer radius; scaled back to
        // pixels and less the 2.2 px gap it must equal the knob radius.
        EXPECT_NEAR (ring.getColourPosition (1) * outer - 2.2, c.radius, 1.0e-4) << c.name;

        // The value editor takes the keyboard focus, which a card can give only on the screen.
        TestWindow window (*card);
        card->openValueEditor();
        auto* editor = valueEditorOf (*card);
        ASSERT_NE (editor, nullptr) << c.name;
        EXPECT_EQ (editor->getBounds(), c.valueEditor) << c.name;
        // The editor's font height matches the readout's, so the text keeps its size when one
        // replaces the other.
        EXPECT_EQ (editor->getFont().getHeight(), c.readoutHeight) << c.name;
        // The readout gives way to the editor while it is open.
        EXPECT_LT (readoutAlpha (*card), 0.0f) << c.name;
    }
}

TEST_F (ParameterCardTest, GlowOnTheIntegrityCardFollowsItsStrengthWithinTheCard)
{
    // The same knob centre as the standard card in the layout test, since every drawing case here
    // uses the same 98 × 162 card.
    const juce::Point<float> centre (49.0f, 80.5f);
    const struct
    {
        const char* name;
        juce::var activity;
        int width;
        float strength; // 0: nothing drawn
    } cases[] = {
        { "missing", juce::var(), 98, 0.0f },
        { "zero", 0.0, 98, 0.0f },
        { "negative", -0.4, 98, 0.0f },
        { "half", 0.5, 98, 0.5f },
        { "full", 1.0, 98, 1.0f },
        { "above one", 2.5, 98, 1.0f },
        // 8 px wide: the ring has no room between the knob and the card's sides.
        { "no room", 1.0, 8, 0.0f },
    };

    // Strength is the activity clamped to 0..1, with a missing value reading as zero; the 8 px
    // case shows that a ring with no room is dropped, not squeezed.
    for (const auto& c : cases)
    {
        auto card = makeCard ("INTEGRITY", "integrity", 0, c.width, 162);
        if (! c.activity.isVoid())
            card->slider.getProperties().set (activityKey, c.activity);

        std::vector<KnobSteps::Step> expected;
        if (c.strength > 0.0f)
        {
            // The half width of 49 px leaves the ring at most 48 px: 1 px inside the card's edges.
            const auto outer = juce::jmin (43.5f + 4.5f * c.strength, 48.0f);
            // The inner edge is the knob radius 37 plus the 2.2 px gap and stays put; only the
            // outer edge grows. At half strength outer is 43.5 + 2.25 = 45.75, so the inner stop
            // sits at 39.2 / 45.75 ≈ 0.857.
            const auto inner = 39.2f;
            // Peak opacity scales with strength: 0.58 at full strength, 0.29 at half.
            const auto peak = 0.58f * c.strength;
            juce::ColourGradient ring;
            ring.point1 = centre;
            ring.point2 = { centre.x + outer, centre.y };
            ring.isRadial = true;
            // Transparent at both ends and inside inner, then the ring's profile across the band.
            ring.addColour (0.0, pink.withAlpha (0.0f));
            ring.addColour (1.0, pink.withAlpha (0.0f));
            ring.addColour (inner / outer, pink.withAlpha (0.0f));
            // Each profile point is a share of the band from inner to outer, turned into a
            // gradient position over the whole outer radius. The opacity rises to the peak just
            // before mid-band and falls to zero at the outer edge.
            for (const auto& [share, opacity] : { std::pair { 0.12f, 0.17f }, { 0.25f, 0.52f }, { 0.38f, 0.86f }, { 0.48f, 1.0f }, { 0.62f, 0.83f }, { 0.76f, 0.52f }, { 0.88f, 0.24f }, { 1.0f, 0.0f } })
                ring.addColour ((inner + share * (outer - inner)) / outer, pink.withAlpha (opacity * peak));
            // The fill covers the ring's bounding square, centre ± outer; at full strength that is
            // x 1 to 97 inside the 98 px card.
            expected.push_back ({ "glow", ring, { centre.x - outer, centre.y - outer, 2.0f * outer, 2.0f * outer } });
        }

        KnobSteps::expectSteps (record (*card).fills, expected, c.name);
    }
}

TEST_F (ParameterCardTest, SliderTitlesInTitleCaseWithTheHelpAsDescriptionAndTooltip)
{
    const struct
    {
        const char* label;
        const char* title;
        const char* help;
    } cases[] = {
        { "PERSPECTIVE", "Perspective", "Multiplies all three band widths at once." },
        { "LOW SPLIT", "Low Split", "Low/Mid crossover." },
        { "HIGH SPLIT", "High Split", "" },
    };

    for (const auto& c : cases)
    {
        // Every case binds the perspective parameter, so only the label changes: capitals turn to
        // title case and the word break is kept.
        ParameterCard card (processor.parameterTree, { c.label, "perspective", c.help, 0 });
        EXPECT_EQ (card.slider.getTitle(), c.title);
        EXPECT_EQ (card.slider.getDescription(), c.help);
        EXPECT_EQ (card.slider.getTooltip(), c.help);
        EXPECT_TRUE (card.slider.getWantsKeyboardFocus());
        EXPECT_EQ (card.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (card.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
        // The sweep runs from 3π/4 to 9π/4 radians, 270° of travel, and stops at its ends instead
        // of wrapping round.
        EXPECT_FLOAT_EQ (card.slider.getRotaryParameters().startAngleRadians, 2.3561945f);
        EXPECT_FLOAT_EQ (card.slider.getRotaryParameters().endAngleRadians, 7.0685835f);
        EXPECT_TRUE (card.slider.getRotaryParameters().stopAtEnd);

        card.setSize (160, 176);
        TestWindow window (card);
        card.openValueEditor();
        auto* editor = valueEditorOf (card);
        ASSERT_NE (editor, nullptr);
        // The editor's accessible title is the slider's title followed by " value".
        EXPECT_EQ (editor->getTitle(), juce::String (c.title) + " value");
        // The value's own text, without unit.
        EXPECT_EQ (editor->getText(), "100.0");
    }
}

TEST_F (ParameterCardTest, ValueEditorInTheKitsColours)
{
    auto card = makeCard ("MID", "widthMid", 0, 98, 162);
    TestWindow window (*card);
    card->openValueEditor();
    auto* editor = valueEditorOf (*card);
    ASSERT_NE (editor, nullptr);

    // The outline and the focused outline share one colour, and the highlight is that same colour
    // at a lower alpha.
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId).getARGB(), 0xff101010u);
    EXPECT_EQ (editor->findColour (juce::TextEditor::outlineColourId).getARGB(), 0xff3d7ce0u);
    EXPECT_EQ (editor->findColour (juce::TextEditor::focusedOutlineColourId).getARGB(), 0xff3d7ce0u);
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId).getARGB(), 0xffe8e8e5u);
    EXPECT_EQ (editor->findColour (juce::TextEditor::highlightColourId).getARGB(), 0x593d7ce0u);
    EXPECT_EQ (editor->getBorder(), juce::BorderSize<int> (1));
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (editor->getFont().getTypefaceName(), juce::Font::getDefaultMonospacedFontName());

    // A second open keeps the first editor.
    card->openValueEditor();
    EXPECT_EQ (valueEditorOf (*card), editor);
}

TEST_F (ParameterCardTest, ReadoutHoldsTwentyTwoTicksThenFadesInTenRepaintingOnlyWhileItFades)
{
    auto card = makeCard ("LOW", "widthLow", 0, 98, 162);
    TestWindow window (*card);
    // Opening the window may repaint, so the count is cleared before the ticks under test.
    window.resetRepaints();

    // The first value woke the readout; the hold repaints nothing.
    for (int i = 1; i <= 22; ++i)
    {
        tick (*card);
        EXPECT_EQ (readoutAlpha (*card), 1.0f) << "hold tick " << i;
    }
    EXPECT_EQ (window.repaintCount(), 0);

    // Each fade tick repaints once and lowers the alpha by a tenth, e.g. 0.7 after the third.
    // After the tenth the alpha goes below zero, which marks the readout hidden.
    for (int i = 1; i <= 10; ++i)
    {
        window.resetRepaints();
        tick (*card);
        EXPECT_EQ (window.repaintCount(), 1) << "fade tick " << i;
        if (i < 10)
        {
            EXPECT_NEAR (readoutAlpha (*card), 1.0f - 0.1f * (float) i, 0.004f) << "fade tick " << i;
        }
    }
    EXPECT_LT (readoutAlpha (*card), 0.0f);

    // At rest a tick repaints nothing.
    window.resetRepaints();
    tick (*card, 50);
    EXPECT_EQ (window.repaintCount(), 0);

    // A host change wakes it at full opacity for the whole hold again.
    setParameter (processor, "widthLow", 150.0f);
    EXPECT_EQ (readoutAlpha (*card), 1.0f);
    EXPECT_GT (window.repaintCount(), 0);
    tick (*card, 22);
    EXPECT_EQ (readoutAlpha (*card), 1.0f);
    tick (*card, 10);
    EXPECT_LT (readoutAlpha (*card), 0.0f);
}

TEST_F (ParameterCardTest, AtOpeningOnlyCardsAwayFromTheirMinimumShowTheReadout)
{
    const struct
    {
        const char* parameterID;
        float value;
        bool shown;
    } cases[] = {
        { "widthLow", 100.0f, true },
        { "widthLow", 0.0f, false },
        { "integrity", 0.1f, true },
        { "crossoverLowMid", 300.0f, true },
        { "crossoverLowMid", 60.0f, false },
        { "crossoverMidHigh", 1000.0f, false },
    };

    for (const auto& c : cases)
    {
        // The value is set before the card exists, so construction alone decides the readout: a
        // parameter sitting at its minimum opens hidden, any other value opens shown.
        setParameter (processor, c.parameterID, c.value);
        auto card = makeCard ("CARD", c.parameterID, 0, 98, 162);
        EXPECT_EQ (readoutAlpha (*card) > 0.0f, c.shown) << c.parameterID << " at " << c.value;
    }
}

TEST_F (ParameterCardTest, WithoutItsParameterTheCardAttachesNothing)
{
    auto card = makeCard ("NONE", "noSuchParameter", 0, 98, 162);
    // With no matching parameter the slider keeps juce::Slider's default range of 0 to 10.
    EXPECT_EQ (card->slider.getMinimum(), 0.0);
    EXPECT_EQ (card->slider.getMaximum(), 10.0);
    // The slider's own value never moved, so nothing woke the readout.
    EXPECT_LT (readoutAlpha (*card), 0.0f);

    // Moving the slider itself wakes the readout, so the wake comes from the slider's own value
    // change and not from a parameter attachment.
    card->slider.setValue (5.0, juce::sendNotificationSync);
    ASSERT_GT (readoutAlpha (*card), 0.0f);
    const auto drawn = record (*card);
    const auto title = DrawnText::expectCentred (drawn.glyphs, 0, "NONE", { 0, 0, 98, 17 }, "title");
    // No unit label: the bare value text.
    DrawnText::expectCentred (drawn.glyphs, title, card->slider.getTextFromValue (5.0), { 0, 144, 98, 18 }, "readout");
}
