#include "kit/VantrellBrandHeader.h"
#include "kit/VantrellTooltipWindow.h"
#include "kit/VantrellTypographyFonts.h"
#include "support/RecordingContext.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace
{
// Pixels that are close to white: only the logo is drawn in pure white; the
// title's near-white text colour stays below the threshold.
juce::Rectangle<int> whiteInkBounds (const juce::Image& image)
{
    juce::Rectangle<int> ink;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBlue() > 0xea)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    return ink;
}

// Columns that hold any drawn pixel.
juce::Range<int> inkColumns (const juce::Image& image)
{
    int first = image.getWidth(), last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != juce::Colours::black)
            {
                first = juce::jmin (first, x);
                last = juce::jmax (last, x);
            }
    return { first, last + 1 };
}
} // namespace

TEST (BrandHeader, LogoBoundsOfTheWindowsHeader)
{
    VantrellBrandHeader header ("THE KESTROVA.");
    header.setSize (720, 52);

    const auto bounds = header.getLogoBounds();
    EXPECT_NEAR (bounds.getX(), 18.0f, 0.005f);
    EXPECT_NEAR (bounds.getY(), 11.7f, 0.005f);
    EXPECT_NEAR (bounds.getWidth(), 112.96f, 0.005f);
    EXPECT_NEAR (bounds.getHeight(), 28.6f, 0.005f);

    // The header's width plays no part.
    header.setSize (300, 52);
    EXPECT_EQ (header.getLogoBounds(), bounds);
}

TEST (BrandHeader, LogoIsDrawnIntoWholePixelsAndTheTitleCentred)
{
    VantrellBrandHeader header ("THE KESTROVA.");
    header.setSize (720, 52);
    const auto image = TestImages::paint (header);
    TestImages::save (image, "brand-header");

    // The picture is stretched into (18, 11, 112, 28); its letters sit centred in it.
    const auto logoInk = whiteInkBounds (image);
    EXPECT_TRUE (juce::Rectangle<int> (18, 11, 112, 28).contains (logoInk)) << logoInk.toString();
    EXPECT_NEAR (logoInk.getCentreX(), 18 + 112 / 2, 2);
    EXPECT_NEAR (logoInk.getCentreY(), 11 + 28 / 2, 2);

    // The title, right of the logo, is centred over the whole header.
    const auto title = inkColumns (image.getClippedImage ({ 200, 0, 520, 52 }));
    EXPECT_NEAR (200 + (title.getStart() + title.getEnd()) / 2, 360, 2);
}

TEST (BrandHeader, ZeroHeightDrawsNoLogo)
{
    VantrellBrandHeader header ("THE KESTROVA.");
    header.setSize (720, 0);
    EXPECT_EQ (header.getLogoBounds().getWidth(), 0.0f);
    EXPECT_EQ (header.getLogoBounds().getHeight(), 0.0f);

    juce::Image image (juce::Image::ARGB, 720, 20, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        header.paint (g);
    }
    EXPECT_TRUE (whiteInkBounds (image).isEmpty());
}

TEST (BrandHeader, LongTitleIsShortenedAndStaysCentred)
{
    VantrellBrandHeader header ("THE KESTROVA. THREE-BAND STEREO ENHANCER FOR EVERY MIX");
    header.setSize (320, 52);
    const auto image = TestImages::paint (header);
    TestImages::save (image, "brand-header-long-title");

    // The ink starts left of the logo, so it is the title's; shortened, it leaves
    // margins on both sides instead of running off the edges. They differ by the
    // letters' side bearings and the extra spacing after the last letter.
    const auto columns = inkColumns (image);
    EXPECT_LT (columns.getStart(), 18);
    EXPECT_GT (columns.getStart(), 0);
    EXPECT_NEAR (columns.getStart(), 320 - columns.getEnd(), 4);
}

TEST (TooltipWindow, AllowTipsDecidesBeforeTheFrameworksLookUp)
{
    juce::Component parent;
    juce::TextButton button;
    button.setTooltip ("Widen the low band");
    parent.addAndMakeVisible (button);

    // The framework hands out tips only while the process is in the foreground,
    // which a run without a display never is; what this can show is that the
    // window answers as the framework does and asks the switch on every look-up.
    juce::TooltipWindow framework (&parent, 500);
    VantrellTooltipWindow window (&parent, 500);
    const auto frameworkTip = framework.getTipFor (button);

    EXPECT_EQ (window.getTipFor (button), frameworkTip);

    int asked = 0;
    bool allowed = true;
    window.allowTips = [&]
    {
        ++asked;
        return allowed;
    };
    EXPECT_EQ (window.getTipFor (button), frameworkTip);

    allowed = false;
    EXPECT_TRUE (window.getTipFor (button).isEmpty());
    EXPECT_TRUE (window.getTipFor (parent).isEmpty());

    // Asked on every look-up, so a change applies to the very next tip.
    EXPECT_EQ (asked, 3);
    allowed = true;
    EXPECT_EQ (window.getTipFor (button), frameworkTip);
}

TEST (BrandHeader, PaintsTheLogoOpaqueAndTheTitleInItsFontAndColour)
{
    VantrellBrandHeader header ("THE KESTROVA.");
    header.setSize (720, 52);

    RecordingContext context;
    {
        juce::Graphics g (context);
        g.setColour (juce::Colours::red);
        header.paint (g);
    }

    ASSERT_EQ (context.images.size(), 1u);
    EXPECT_EQ (context.images[0].fill.colour.getARGB(), 0xffffffffu);
    EXPECT_EQ (context.images[0].area, juce::Rectangle<float> (18.0f, 11.0f, 112.0f, 28.0f));

    // One glyph for each of the twelve visible characters; the space draws nothing.
    ASSERT_EQ (context.glyphs.size(), 12u);
    for (const auto& glyph : context.glyphs)
    {
        EXPECT_EQ (glyph.fill.colour.getARGB(), 0xffe8e8e5u);
        EXPECT_EQ (glyph.font.getTypefacePtr(), VantrellTypography::Fonts::get().mediumFace);
        EXPECT_FLOAT_EQ (glyph.font.getHeight(), 24.0f);
        EXPECT_FLOAT_EQ (glyph.font.getExtraKerningFactor(), 0.08f);
    }

    // The header leaves the brush as it found it.
    EXPECT_EQ (context.savedStates(), 0u);
    EXPECT_EQ (context.currentFill().colour, juce::Colours::red);
}
