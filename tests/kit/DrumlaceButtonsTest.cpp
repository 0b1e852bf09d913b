/*
 * Tests for the Drumlace look-and-feel: colours derived from its palette, its colour table,
 * text-button backgrounds and fonts, and the three toggle-button styles chosen by property keys on
 * the button. Each test paints into an image through `draw`, which fills a backdrop first. It then
 * checks single pixels against palette colours, or checks brightness bounds where anti-aliasing
 * makes exact values unreliable. Style selection is checked by drawing once through the
 * look-and-feel and once through the chosen `DrumlaceToggleStyles` function directly, then
 * comparing the two images whole.
 */
#include "kit/DrumlaceLookAndFeel.h"
#include "kit/DrumlacePalette.h"
#include "kit/DrumlaceToggleStyles.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace
{
using Paint = std::function<void (juce::Graphics&)>;

// The image starts cleared and is then filled with `backdrop`, so every pixel the paint leaves
// alone reads exactly as the backdrop. The pixel checks against `juce::Colours::black` depend on
// this.
juce::Image draw (int width, int height, const Paint& paint, juce::Colour backdrop = juce::Colours::black)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    paint (g);
    return image;
}

// The brightest red channel inside an area: how far text there reaches towards its colour.
int brightestRed (const juce::Image& image, juce::Rectangle<int> area)
{
    // Starts at 0, so an empty area yields 0. On a black backdrop an anti-aliased pixel's red is
    // coverage times the colour's red, so the result can never exceed the text colour's red.
    int brightest = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());
    return brightest;
}

// Each `TEST_F` gets its own freshly built look-and-feel, so colour changes made in one test
// cannot leak into another.
class DrumlaceButtons : public testing::Test
{
protected:
    DrumlaceLookAndFeel lookAndFeel;
};
} // namespace

TEST (DrumlaceColours, DerivedColoursComeFromTheFrameworksOperations)
{
    using namespace DrumlacePalette;
    // Several literals here reappear as expected pixels in later tests: 0xff4a4a4a as the hovered
    // text-button fill, 0xff5e5e5e as the hovered bypass outline, 0xff424242 and 0xff727272 as the
    // indicator rim idle and hovered, 0xff585858 as the hovered checkbox fill, and 0xffb7b7b4 as
    // the hovered indicator label.
    const struct
    {
        juce::Colour derived;
        juce::uint32 expected;
    } cases[] = {
        { borderIdle.brighter (0.2f), 0xff4a4a4a },
        { borderIdle.brighter (0.35f), 0xff5e5e5e },
        { borderIdle.brighter (0.55f), 0xff727272 },
        { borderIdle.brighter (0.15f), 0xff424242 },
        { borderIdle.brighter (0.3f), 0xff585858 },
        { faceplateLabel.brighter (0.25f), 0xffb7b7b4 },
        { activeStatePink.withAlpha ((juce::uint8) 0x2e), 0x2effe0ff },
        { accent.withAlpha ((juce::uint8) 0x59), 0x593d7ce0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.derived.getARGB(), c.expected) << juce::String::toHexString (c.expected);
}

TEST_F (DrumlaceButtons, ColourTableKeepsTheFrameworksTooltipColours)
{
    // The tooltip background, text and outline must read as these fixed values from the
    // look-and-feel's colour table.
    EXPECT_EQ (lookAndFeel.findColour (juce::TooltipWindow::backgroundColourId).getARGB(), 0xff181f22u);
    EXPECT_EQ (lookAndFeel.findColour (juce::TooltipWindow::textColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (lookAndFeel.findColour (juce::TooltipWindow::outlineColourId).getARGB(), 0x00000000u);
    // The editor highlight equals `accent.withAlpha (0x59)` from the table above.
    EXPECT_EQ (lookAndFeel.findColour (juce::TextEditor::highlightColourId).getARGB(), 0x593d7ce0u);
    EXPECT_EQ (lookAndFeel.valueArcColour, DrumlacePalette::knobNeutral);
}

TEST_F (DrumlaceButtons, TextButtonBackgroundFollowsStateNotTheButtonsColours)
{
    // Hovering and pressing give the same brightened border colour. Once the button is on, the
    // accent wins over both.
    const struct
    {
        const char* name;
        bool on, highlighted, down;
        juce::Colour fill;
    } cases[] = {
        { "idle", false, false, false, DrumlacePalette::backgroundPanel },
        { "hovered", false, true, false, juce::Colour (0xff4a4a4a) },
        { "pressed", false, false, true, juce::Colour (0xff4a4a4a) },
        { "on", true, false, false, DrumlacePalette::accent },
        { "on and hovered", true, true, false, DrumlacePalette::accent },
        { "on and pressed", true, true, true, DrumlacePalette::accent },
    };

    // Each case is run twice, the second time with the button's own colour ids set. Because the
    // same fill is expected both times, and yellow is passed as the background argument, the
    // drawing must ignore both the button's colours and the argument.
    for (const bool ownColours : { false, true })
    {
        for (const auto& c : cases)
        {
            juce::TextButton button ("Text");
            button.setSize (60, 24);
            button.setToggleState (c.on, juce::dontSendNotification);
            if (ownColours)
            {
                button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
                button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::green);
            }

            const auto image = draw (60, 24, [&] (juce::Graphics& g)
                { lookAndFeel.drawButtonBackground (g, button, juce::Colours::yellow, c.highlighted, c.down); });
            TestImages::save (image, juce::String ("text-button-") + juce::String (c.name).replace (" ", "-"));

            const auto where = juce::String (c.name) + (ownColours ? " with own colours" : "");
            // The centre pixel is well inside the outline, so it shows the pure fill.
            EXPECT_EQ (image.getPixelAt (30, 12), c.fill) << where;
            // The one-pixel outline on the half-pixel inset covers exactly the edge column.
            EXPECT_EQ (image.getPixelAt (0, 12), DrumlacePalette::borderIdle) << where;
            // The pixel just inside the edge must already be the fill, which proves the stroke
            // reaches no further than column 0.
            EXPECT_EQ (image.getPixelAt (1, 12), c.fill) << where;
        }
    }
}

TEST_F (DrumlaceButtons, TextButtonFontShrinksWithShortButtons)
{
    juce::TextButton button;
    // A 20 px button gets a 12 px font and a 30 px button a 14 px font.
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 20).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 30).getHeight(), 14.0f);
}

TEST_F (DrumlaceButtons, PropertyKeysChooseTheToggleStyle)
{
    using Style = void (*) (juce::Graphics&, juce::ToggleButton&, bool);
    // Bypass takes precedence over indicator. A false value behaves exactly like a missing key,
    // and with neither key set to true the style falls back to the checkbox.
    const struct
    {
        const char* name;
        juce::var bypass, indicator;
        Style expected;
    } cases[] = {
        { "bypass wins over indicator", true, true, DrumlaceToggleStyles::drawBypassPill },
        { "bypass alone", true, juce::var(), DrumlaceToggleStyles::drawBypassPill },
        { "indicator", false, true, DrumlaceToggleStyles::drawIndicator },
        { "indicator alone", juce::var(), true, DrumlaceToggleStyles::drawIndicator },
        { "both false", false, false, DrumlaceToggleStyles::drawCheckbox },
        { "no keys", juce::var(), juce::var(), DrumlaceToggleStyles::drawCheckbox },
    };

    for (const auto& c : cases)
    {
        juce::ToggleButton button ("Width");
        button.setSize (80, 24);
        button.setToggleState (true, juce::dontSendNotification);
        // A void value means "key absent", so the property is never set rather than set to void.
        if (! c.bypass.isVoid())
            button.getProperties().set ("vantrellBypassStyle", c.bypass);
        if (! c.indicator.isVoid())
            button.getProperties().set ("vantrellIndicatorToggle", c.indicator);

        const auto drawn = draw (80, 24, [&] (juce::Graphics& g)
            { lookAndFeel.drawToggleButton (g, button, false, false); });
        const auto expected = draw (80, 24, [&] (juce::Graphics& g)
            { c.expected (g, button, false); });
        // The two images must match pixel for pixel, so the look-and-feel must add nothing around
        // the style function's drawing.
        EXPECT_TRUE (TestImages::samePixels (drawn, expected)) << c.name;
    }
}

TEST_F (DrumlaceButtons, BypassPillReadsBypassWithItsOutlineByState)
{
    // Only the outline reacts to hover, and only while off. Once on, the outline is the accent and
    // thicker, and the text turns from muted to accent.
    const struct
    {
        const char* name;
        bool on, highlighted;
        juce::Colour outline;
        bool thickOutline;
        juce::Colour text;
    } cases[] = {
        { "off", false, false, DrumlacePalette::borderIdle, false, DrumlacePalette::textMuted },
        { "off-hovered", false, true, juce::Colour (0xff5e5e5e), false, DrumlacePalette::textMuted },
        { "on", true, false, DrumlacePalette::accent, true, DrumlacePalette::accent },
        { "on-hovered", true, true, DrumlacePalette::accent, true, DrumlacePalette::accent },
    };

    for (const auto& c : cases)
    {
        // Builds a fresh button for each call, so the two drawings differ only in the button's
        // text.
        auto drawPill = [&] (const juce::String& buttonText)
        {
            juce::ToggleButton button (buttonText);
            button.setSize (80, 24);
            button.getProperties().set ("vantrellBypassStyle", true);
            button.setToggleState (c.on, juce::dontSendNotification);
            return draw (80, 24, [&] (juce::Graphics& g)
                { lookAndFeel.drawToggleButton (g, button, c.highlighted, false); });
        };

        const auto image = drawPill ("Bypass switch");
        TestImages::save (image, juce::String ("bypass-pill-") + c.name);

        // The second drawing uses a different button text, yet both images must be identical, so
        // the pill ignores the button's text.
        EXPECT_TRUE (TestImages::samePixels (image, drawPill ("Anything else"))) << c.name;
        EXPECT_EQ (image.getPixelAt (0, 12), c.outline) << c.name;
        // A 1.5 stroke on the half-pixel inset reaches a quarter into the second column.
        EXPECT_EQ (image.getPixelAt (1, 12) != DrumlacePalette::backgroundPanel, c.thickOutline) << c.name;
        // Near the top middle, inside the pill, the panel colour fills the background.
        EXPECT_EQ (image.getPixelAt (40, 3), DrumlacePalette::backgroundPanel) << c.name;

        // Text pixels blend the panel towards the text colour; at 9 px few are fully covered.
        int bluest = 0;
        for (int y = 3; y < 21; ++y)
            for (int x = 3; x < 77; ++x)
                bluest = juce::jmax (bluest, (int) image.getPixelAt (x, y).getBlue());
        // The blue channel separates the accent text from the muted text. It must stay under the
        // text colour's blue but reach at least two thirds of it.
        EXPECT_LE (bluest, c.text.getBlue()) << c.name;
        EXPECT_GE (bluest, c.text.getBlue() * 2 / 3) << c.name;
    }
}

TEST_F (DrumlaceButtons, IndicatorLampAndLabelColours)
{
    // Disabling the button itself or only its parent both mute the label, even while hovered.
    // Hover brightens the label only while the button is off.
    const struct
    {
        const char* name;
        bool on, highlighted, selfEnabled, parentEnabled;
        juce::Colour label;
    } cases[] = {
        { "on", true, false, true, true, DrumlacePalette::textPrimary },
        { "off", false, false, true, true, DrumlacePalette::faceplateLabel },
        { "off-hovered", false, true, true, true, juce::Colour (0xffb7b7b4) },
        { "disabled-on", true, false, false, true, DrumlacePalette::textMuted },
        { "disabled-parent-on", true, true, true, false, DrumlacePalette::textMuted },
    };

    for (const auto& c : cases)
    {
        // The button sits in a parent so that `parent.setEnabled (false)` also leaves the button
        // reporting itself as disabled.
        juce::Component parent;
        juce::ToggleButton button ("lens");
        parent.addAndMakeVisible (button);
        button.setSize (80, 20);
        button.getProperties().set ("vantrellIndicatorToggle", true);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.selfEnabled);
        parent.setEnabled (c.parentEnabled);

        const auto image = draw (80, 20, [&] (juce::Graphics& g)
            { lookAndFeel.drawToggleButton (g, button, c.highlighted, false); });
        TestImages::save (image, juce::String ("indicator-") + c.name);

        // Label text over black reaches its colour where a stem covers a whole pixel.
        const auto brightest = brightestRed (image, { 17, 0, 63, 20 });
        EXPECT_LE (brightest, c.label.getRed()) << c.name;
        EXPECT_GE (brightest, c.label.getRed() * 3 / 4) << c.name;

        // The dot stays lit whatever the enabled state; the halo tints around it.
        if (c.on)
        {
            // The dot's centre shows the pink exactly; at x = 0 the halo shows only its faint
            // tint.
            EXPECT_EQ (image.getPixelAt (5, 9), DrumlacePalette::activeStatePink) << c.name;
            // 0x2e of pink over black, in the renderer's 8-bit blending steps.
            EXPECT_LE (TestImages::distance (image.getPixelAt (0, 9), juce::Colour (0xff2e282e)), 1) << c.name;
        }
        else
        {
            // When off, there is neither dot fill nor halo, so both pixels keep the backdrop.
            EXPECT_EQ (image.getPixelAt (5, 9), juce::Colours::black) << c.name;
            EXPECT_EQ (image.getPixelAt (0, 9), juce::Colours::black) << c.name;
        }
    }
}

TEST_F (DrumlaceButtons, IndicatorOutlineBrightensUnderTheMouse)
{
    juce::ToggleButton button ("lens");
    button.setSize (80, 20);
    button.getProperties().set ("vantrellIndicatorToggle", true);

    // The dot's rim crosses its centre row at x = 2, where the 1.2 stroke covers part
    // of a pixel: the pixel is that share of the outline colour over black.
    auto rimRed = [&] (bool highlighted)
    {
        const auto image = draw (80, 20, [&] (juce::Graphics& g)
            { lookAndFeel.drawToggleButton (g, button, highlighted, false); });
        EXPECT_EQ (image.getPixelAt (5, 10), juce::Colours::black);
        return (int) image.getPixelAt (2, 10).getRed();
    };

    const auto idle = rimRed (false);
    const auto hovered = rimRed (true);
    EXPECT_GT (idle, 0);
    // The idle rim colour is 0x42 (`borderIdle.brighter (0.15)`), reduced by partial coverage.
    EXPECT_LE (idle, 0x42);
    // The hovered rim colour is 0x72 (`borderIdle.brighter (0.55)`).
    EXPECT_LE (hovered, 0x72);
    // Same coverage, so the ratio of the two reds is that of 0x72 to 0x42.
    EXPECT_NEAR ((double) hovered / idle, (double) 0x72 / 0x42, 0.1);
}

TEST_F (DrumlaceButtons, NarrowCheckboxKeepsItsBoxAndDrawsNoText)
{
    // At 10 px wide the button is narrower than the 16 px box, and the box lands at x = -3, with
    // its centre (5) in the middle of the button.
    juce::ToggleButton button ("Show tooltips");
    button.setSize (10, 20);
    button.setToggleState (true, juce::dontSendNotification);

    // Drawn 10 px in from the image's left so the part of the box left of the button shows.
    const auto image = draw (40, 20, [&] (juce::Graphics& g)
        {
        // Moves the button's x = 0 to image column 10, so the box's left edge at -3 falls on
        // column 7, inside the image.
        g.setOrigin (10, 0);
        lookAndFeel.drawToggleButton (g, button, false, false); });
    TestImages::save (image, "checkbox-narrow");

    // Box (-3, 2, 16, 16) in the button: its left and right strokes straddle x = -3 and 13.
    EXPECT_GT (image.getPixelAt (6, 10).getRed(), 0x08);
    EXPECT_GT (image.getPixelAt (23, 10).getRed(), 0x08);
    // Rows 1 and 18 hold the top and bottom strokes, which straddle y = 2 and y = 18.
    EXPECT_GT (image.getPixelAt (15, 1).getRed(), 0x08);
    EXPECT_GT (image.getPixelAt (15, 18).getRed(), 0x08);
    // The fill is the box less 3 on every side: (0, 5, 10, 10).
    EXPECT_EQ (image.getPixelAt (15, 10), DrumlacePalette::accent);
    EXPECT_EQ (image.getPixelAt (15, 5), DrumlacePalette::accent);
    EXPECT_EQ (image.getPixelAt (15, 4), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (15, 15), juce::Colours::black);

    // Nothing right of the box: the text area has no width.
    EXPECT_EQ (brightestRed (image, { 25, 0, 15, 20 }), 0);
}

TEST_F (DrumlaceButtons, CheckboxFillAndTextByState)
{
    // Disabling mutes only the text: a disabled button that is on keeps the accent fill. Hovering
    // an off box fills it with `borderIdle.brighter (0.3)`.
    const struct
    {
        const char* name;
        bool on, highlighted, enabled;
        juce::Colour boxFill, text;
    } cases[] = {
        { "off", false, false, true, juce::Colours::black, DrumlacePalette::textPrimary },
        { "hovered", false, true, true, juce::Colour (0xff585858), DrumlacePalette::textPrimary },
        { "on", true, false, true, DrumlacePalette::accent, DrumlacePalette::textPrimary },
        { "disabled", true, false, false, DrumlacePalette::accent, DrumlacePalette::textMuted },
    };

    for (const auto& c : cases)
    {
        juce::ToggleButton button ("Show tooltips");
        button.setSize (140, 20);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        const auto image = draw (140, 20, [&] (juce::Graphics& g)
            { lookAndFeel.drawToggleButton (g, button, c.highlighted, false); });
        TestImages::save (image, juce::String ("checkbox-") + c.name);

        // Box (0, 2, 16, 16), its stroke reaching to 16.6; its fill (3, 5, 10, 10); the text starts at 16 + 6.
        EXPECT_EQ (image.getPixelAt (8, 10), c.boxFill) << c.name;
        // Columns 17 to 21 form the gap between the box stroke and the text, so nothing may be
        // drawn there.
        EXPECT_EQ (brightestRed (image, { 17, 0, 5, 20 }), 0) << c.name;
        // The text area runs from column 22 to the image's right edge.
        const auto brightest = brightestRed (image, { 22, 0, 118, 20 });
        EXPECT_LE (brightest, c.text.getRed()) << c.name;
        EXPECT_GE (brightest, c.text.getRed() * 3 / 4) << c.name;
    }
}
