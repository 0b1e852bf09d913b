/*
 * Checks the A/B compare button's drawing by painting it into a recording context that keeps each
 * glyph and fill, so fonts, positions and colours can be compared exactly. The first test fixes
 * the layout at one size. The second drives the button through each pairing of which letter is
 * live and whether the pointer is over it, using a parent component so the pointer can be moved
 * off the button.
 */
#include "editor/ABCompareButton.h"
#include "kit/Fonts.h"
#include "support/DrawnText.h"
#include "support/RecordingContext.h"
#include "support/TestImages.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

TEST (ABCompareButton, LettersAreCentredInTheirHalvesAndTheDividerSplitsTheButton)
{
    KestrovaGUI::ABCompareButton button;
    button.setSize (40, 20);
    // Also saves the painted image under this name; the checks below rely only on the recording.
    TestImages::save (TestImages::paint (button), "ab-compare");

    RecordingContext context;
    {
        juce::Graphics g (context);
        button.paint (g);
    }

    // Exactly two glyph records are expected, the A first and then the B.
    ASSERT_EQ (context.glyphs.size(), 2u);
    for (const auto& glyph : context.glyphs)
        EXPECT_EQ (glyph.font, Fonts::get().medium (10.0f).withExtraKerningFactor (0.1f));
    // A 40-wide button splits into two 20 x 20 halves, so A is centred in x 0 to 20 and B in x 20
    // to 40.
    DrawnText::expectCentred (context.glyphs, 0, "A", { 0, 0, 20, 20 }, "A");
    DrawnText::expectCentred (context.glyphs, 1, "B", { 20, 0, 20, 20 }, "B");

    // The divider: 1 px wide down the middle, 4 px short of the top and bottom.
    ASSERT_EQ (context.fills.size(), 1u);
    EXPECT_EQ (context.fills[0].fill.colour.getARGB(), 0x8c262626u);
    const auto divider = context.fills[0].path.getBounds();
    // x 19.5 with width 1 covers 19.5 to 20.5, which is centred on the seam at x 20. y 4 with
    // height 12 ends at 16, which is 4 short of the 20-pixel height.
    EXPECT_NEAR (divider.getX(), 19.5f, 1.0e-4f);
    EXPECT_NEAR (divider.getY(), 4.0f, 1.0e-4f);
    EXPECT_NEAR (divider.getWidth(), 1.0f, 1.0e-4f);
    EXPECT_NEAR (divider.getHeight(), 12.0f, 1.0e-4f);
}

TEST (ABCompareButton, LiveLetterIsHighlightedAndHoverBrightensOnlyTheWaitingOne)
{
    // The live letter in the primary text colour; the waiting one in the label
    // colour, faded, or brightened while the pointer is over the button.
    const struct
    {
        bool aActive, hovered;
        juce::uint32 a, b;
    } cases[] = {
        { true, false, 0xffe8e8e5, 0xa6a6a6a2 },
        { true, true, 0xffe8e8e5, 0xffb7b7b4 },
        { false, false, 0xa6a6a6a2, 0xffe8e8e5 },
        { false, true, 0xffb7b7b4, 0xffe8e8e5 },
    };

    KestrovaGUI::ABCompareButton button;
    juce::Component parent;
    parent.addAndMakeVisible (button);
    parent.setSize (80, 40);
    // The button sits at (20, 10) in an 80 x 40 parent. The parent point (5, 5) is therefore off
    // the button, while (30, 10) in the button's own space is inside its 40 x 20 area.
    button.setBounds (20, 10, 40, 20);
    TestWindow window (parent);

    for (const auto& c : cases)
    {
        // Each case sets the live letter and moves the pointer before painting, so hover comes
        // from where the window puts the pointer.
        button.aActive = c.aActive;
        if (c.hovered)
            window.moveTo (button, { 30.0f, 10.0f });
        else
            window.moveTo (parent, { 5.0f, 5.0f });

        RecordingContext context;
        {
            juce::Graphics g (context);
            button.paint (g);
        }
        ASSERT_EQ (context.glyphs.size(), 2u);
        EXPECT_EQ (context.glyphs[0].fill.colour.getARGB(), c.a) << c.aActive << c.hovered;
        EXPECT_EQ (context.glyphs[1].fill.colour.getARGB(), c.b) << c.aActive << c.hovered;
        // The divider keeps its colour.
        ASSERT_EQ (context.fills.size(), 1u);
        EXPECT_EQ (context.fills[0].fill.colour.getARGB(), 0x8c262626u);
    }
}
