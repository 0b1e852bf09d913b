/*
 * Checks the text drawing of DrumlaceLookAndFeel: label and slider text-box fonts and colours,
 * tooltip placement, size and painting, the popup-menu section header, and the alert and menu
 * fonts. Pixel checks rely on inkBounds, which treats as text every pixel that differs from the
 * image's top-left corner, so each image is painted over a uniform backdrop first. Labels and
 * sliders that take the fixture's look-and-feel are set back to nullptr before they are destroyed.
 */
#include "kit/DrumlaceLookAndFeel.h"
#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace
{
// The smallest rectangle holding every pixel that differs from the image's top-left one.
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    // Every pixel matching this corner counts as background, so an image of one colour gives an
    // empty rectangle.
    const auto backdrop = image.getPixelAt (0, 0);
    juce::Rectangle<int> ink;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != backdrop)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    return ink;
}

class DrumlaceText : public testing::Test
{
protected:
    DrumlaceLookAndFeel lookAndFeel;
};
} // namespace

TEST_F (DrumlaceText, EveryLabelIsDrawnInRegular13)
{
    // Paints a 120 × 30 label carrying its own font through the look-and-feel; that font should
    // make no difference.
    auto paintLabel = [&] (const juce::Font& ownFont)
    {
        juce::Label label ({}, "Kestrova");
        label.setFont (ownFont);
        label.setLookAndFeel (&lookAndFeel);
        label.setSize (120, 30);
        auto image = TestImages::paint (label);
        label.setLookAndFeel (nullptr);
        return image;
    };

    const auto large = paintLabel (juce::Font (30.0f));
    // Two very different fonts of the label's own, 30 plain and 8 bold.
    const auto small = paintLabel (juce::Font (8.0f, juce::Font::bold));
    TestImages::save (large, "label");

    // Reference text drawn directly in regular 13 and textPrimary on black; only its ink width and
    // height are compared.
    juce::Image reference (juce::Image::ARGB, 120, 30, true);
    {
        juce::Graphics g (reference);
        g.fillAll (juce::Colours::black);
        g.setColour (DrumlacePalette::textPrimary);
        g.setFont (Fonts::get().regular (13.0f));
        g.drawText ("Kestrova", reference.getBounds(), juce::Justification::centred, false);
    }

    // Equal ink bounds show both labels ignored their own fonts.
    EXPECT_EQ (inkBounds (large), inkBounds (small));
    EXPECT_EQ (inkBounds (large).getWidth(), inkBounds (reference).getWidth());
    EXPECT_EQ (inkBounds (large).getHeight(), inkBounds (reference).getHeight());
}

TEST_F (DrumlaceText, SliderTextBoxFontAndColours)
{
    for (const bool wordValue : { false, true })
    {
        juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
        if (wordValue)
            slider.getProperties().set ("vantrellWordValue", true);
        slider.setLookAndFeel (&lookAndFeel);

        juce::Label* box = nullptr;
        // Keeps the last Label child as the slider's text box.
        for (auto* child : slider.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                box = label;
        ASSERT_NE (box, nullptr);

        const auto font = box->getFont();
        EXPECT_FLOAT_EQ (font.getHeight(), 13.0f);
        // With the word-value property the box uses the embedded medium face; without it, the
        // platform's monospaced family.
        if (wordValue)
            EXPECT_EQ (font.getTypefacePtr(), Fonts::get().mediumFace);
        else
            EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultMonospacedFontName());

        EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
        // The label shows no background or outline of its own; the TextEditor colours are those of
        // the editor opened to type a value.
        EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (box->findColour (juce::Label::outlineColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (box->findColour (juce::TextEditor::backgroundColourId), DrumlacePalette::backgroundPanel);
        EXPECT_EQ (box->findColour (juce::TextEditor::outlineColourId), DrumlacePalette::borderIdle);
        EXPECT_EQ (box->findColour (juce::TextEditor::focusedOutlineColourId), DrumlacePalette::accent);

        slider.setLookAndFeel (nullptr);
    }
}

TEST_F (DrumlaceText, TooltipOpensAwayFromTheNearerEdgesWithinTheArea)
{
    const juce::Rectangle<int> area (100, 50, 801, 601); // centre (500, 350)
    const auto sample = lookAndFeel.getTooltipBounds ("Band width", { 200, 100 }, area);
    // Measured once; each case below checks that the pointer moves the box without changing its
    // size.
    const juce::Point<int> size (sample.getWidth(), sample.getHeight());
    ASSERT_GT (size.x, 14);
    ASSERT_GT (size.y, 6);

    const juce::Rectangle<int> narrow (0, 0, 80, 200); // centre (40, 100)

    const struct
    {
        const char* name;
        juce::Rectangle<int> area;
        juce::Point<int> pointer;
        // Expected top-left. The box goes 24 px right of the pointer or its width plus 12 px left
        // of it, and 6 px below or its height plus 6 px above, away from the nearer edges. So
        // (300, 200) gives (324, 206), and a pointer exactly on the centre goes right and below.
        // In the narrow area x = 40 is on the centre, but 40 + 24 would overrun, so the right edge
        // is pulled back to 80.
        juce::Point<int> topLeft;
    } cases[] = {
        { "right and below", area, { 700, 500 }, { 700 - 12 - size.x, 500 - 6 - size.y } },
        { "left and above", area, { 300, 200 }, { 324, 206 } },
        { "on the centre opens right and below", area, { 500, 350 }, { 524, 356 } },
        { "one past the centre", area, { 501, 351 }, { 501 - 12 - size.x, 351 - 6 - size.y } },
        { "pushed back inside a narrow area", narrow, { 40, 10 }, { 80 - size.x, 16 } },
    };

    for (const auto& c : cases)
    {
        const auto bounds = lookAndFeel.getTooltipBounds ("Band width", c.pointer, c.area);
        EXPECT_EQ (bounds.getTopLeft(), c.topLeft) << c.name;
        EXPECT_EQ (bounds.getWidth(), size.x) << c.name;
        EXPECT_EQ (bounds.getHeight(), size.y) << c.name;
    }
}

TEST_F (DrumlaceText, LongTooltipWrapsAndIsCutToTheArea)
{
    const juce::String longTip ("Widens or narrows the stereo image of the band between the two crossover "
                                "frequencies, restrained by Integrity when the output loses correlation.");

    const auto free = lookAndFeel.getTooltipBounds (longTip, { 10, 10 }, { 0, 0, 2000, 2000 });
    // The width stays within 414 px however long the text, so a long tip wraps and grows taller
    // than a one-word tip.
    EXPECT_LE (free.getWidth(), 414);
    EXPECT_GT (free.getHeight(), lookAndFeel.getTooltipBounds ("Width", { 10, 10 }, { 0, 0, 2000, 2000 }).getHeight());

    const juce::Rectangle<int> small (20, 30, 120, 24);
    // A long tip in a small area gets exactly that area's bounds.
    EXPECT_EQ (lookAndFeel.getTooltipBounds (longTip, { 130, 50 }, small), small);
}

TEST_F (DrumlaceText, TooltipIsDrawnInTheLookAndFeelsOwnColours)
{
    const juce::String tip ("Mid band width");
    // Taking the size from getTooltipBounds makes the image exactly one tooltip window.
    const auto bounds = lookAndFeel.getTooltipBounds (tip, { 0, 0 }, { 0, 0, 1000, 1000 });

    juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
    }
    TestImages::save (image, "tooltip");

    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0); // rounded corner
    // 3 px in from the left on the middle row shows the background fill.
    EXPECT_EQ (image.getPixelAt (3, bounds.getHeight() / 2), juce::Colour (0xff181f22));
    // The outline is fully transparent, so the edge keeps the background colour.
    EXPECT_EQ (image.getPixelAt (0, bounds.getHeight() / 2), juce::Colour (0xff181f22));

    // The text fills the window but for the 7 px side and 3 px top margins, in white.
    const auto ink = inkBounds (image.getClippedImage (image.getBounds().reduced (2)));
    EXPECT_NEAR (ink.getCentreX() + 2, bounds.getWidth() / 2, 2);
    // The brightest red anywhere in the window, 0xf0 or more, shows the text is near white.
    int whitest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            whitest = juce::jmax (whitest, (int) image.getPixelAt (x, y).getRed());
    EXPECT_GE (whitest, 0xf0);
}

TEST_F (DrumlaceText, PopupSectionHeaderSitsLowInItsIndentedArea)
{
    juce::Image image (juce::Image::ARGB, 200, 30, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        lookAndFeel.drawPopupMenuSectionHeader (g, { 0, 0, 200, 30 }, "FACTORY");
    }
    TestImages::save (image, "popup-section-header");

    // Text area (12, 0, 184, 24): left aligned, resting on its bottom.
    const auto ink = inkBounds (image);
    EXPECT_NEAR (ink.getX(), 12, 2);
    EXPECT_LE (ink.getBottom(), 24);
    EXPECT_GE (ink.getBottom(), 21);

    int brightest = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());
    EXPECT_LE (brightest, DrumlacePalette::faceplateLabel.getRed());
    // The brightest red lies between three quarters of faceplateLabel's red and that red itself,
    // so the header is drawn in faceplateLabel, allowing for antialiased edges.
    EXPECT_GE (brightest, DrumlacePalette::faceplateLabel.getRed() * 3 / 4);
}

TEST_F (DrumlaceText, AlertAndMenuFonts)
{
    const struct
    {
        const char* name;
        juce::Font font;
        float height;
        juce::Typeface::Ptr face;
    } cases[] = {
        { "alert title", lookAndFeel.getAlertWindowTitleFont(), 17.0f, Fonts::get().mediumFace },
        { "alert message", lookAndFeel.getAlertWindowMessageFont(), 14.0f, Fonts::get().regularFace },
        { "alert", lookAndFeel.getAlertWindowFont(), 13.0f, Fonts::get().regularFace },
        { "popup menu", lookAndFeel.getPopupMenuFont(), 14.0f, Fonts::get().regularFace },
    };

    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height) << c.name;
        // Each font must use that exact embedded typeface object, not just have a matching name.
        EXPECT_EQ (c.font.getTypefacePtr(), c.face) << c.name;
    }
}
