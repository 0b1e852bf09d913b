#include "editor/ABCompareButton.h"
#include "kit/Fonts.h"
#include "support/RecordingContext.h"
#include "support/TestImages.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
// Columns and rows holding any drawn pixel, within part of an image.
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Rectangle<int> ink;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != juce::Colours::black)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    return ink;
}
} // namespace

TEST (ABCompareButton, LettersShareOneFontAndTheDividerSplitsTheButton)
{
    KestrovaGUI::ABCompareButton button;
    button.setSize (40, 20);

    RecordingContext context;
    {
        juce::Graphics g (context);
        button.paint (g);
    }

    ASSERT_EQ (context.glyphs.size(), 2u);
    for (const auto& glyph : context.glyphs)
        EXPECT_EQ (glyph.font, Fonts::get().medium (10.0f).withExtraKerningFactor (0.1f));

    // The divider: 1 px wide down the middle, 4 px short of the top and bottom.
    ASSERT_EQ (context.fills.size(), 1u);
    EXPECT_EQ (context.fills[0].fill.colour.getARGB(), 0x8c262626u);
    const auto divider = context.fills[0].path.getBounds();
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
    button.setBounds (20, 10, 40, 20);
    TestWindow window (parent);

    for (const auto& c : cases)
    {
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

TEST (ABCompareButton, EachLetterIsCentredInItsHalf)
{
    KestrovaGUI::ABCompareButton button;
    button.setSize (40, 20);
    const auto image = TestImages::paint (button);
    TestImages::save (image, "ab-compare");

    // Leave the divider's two columns out of both halves.
    const auto a = inkBounds (image, { 0, 0, 19, 20 });
    const auto b = inkBounds (image, { 21, 0, 19, 20 });
    ASSERT_FALSE (a.isEmpty());
    ASSERT_FALSE (b.isEmpty());
    EXPECT_NEAR (a.toFloat().getCentreX(), 10.0f, 1.0f) << a.toString();
    EXPECT_NEAR (b.toFloat().getCentreX(), 30.0f, 1.0f) << b.toString();
    EXPECT_NEAR (a.toFloat().getCentreY(), 10.0f, 1.5f) << a.toString();
    EXPECT_NEAR (b.toFloat().getCentreY(), 10.0f, 1.5f) << b.toString();
    EXPECT_LE (a.getHeight(), 10);
}
