/*
 * Checks the two font sets, Fonts and VantrellTypography::Fonts. Each hands out one object per
 * process, with embedded typefaces and fonts of a requested height. Both draw identical text from
 * the same medium-face data. The file also checks the platform's monospaced font and that the
 * embedded logo decodes as a white shape on a transparent ground. drawText renders white text on
 * black in a 240 × 40 image for pixel comparisons.
 */
#include "kit/Fonts.h"
#include "kit/VantrellCoreFontData.h"
#include "kit/VantrellCoreLogoData.h"
#include "kit/VantrellTypographyFonts.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

namespace
{
juce::Image drawText (const juce::Font& font, const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 240, 40, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, image.getBounds(), juce::Justification::centred, false);
    return image;
}
} // namespace

TEST (Fonts, GetReturnsOneSetForTheProcess)
{
    EXPECT_EQ (&Fonts::get(), &Fonts::get());
    EXPECT_EQ (&VantrellTypography::Fonts::get(), &VantrellTypography::Fonts::get());
    // The two getters return different objects, so the sets are kept apart even though they share
    // data.
    EXPECT_NE (static_cast<const void*> (&Fonts::get()), static_cast<const void*> (&VantrellTypography::Fonts::get()));
}

TEST (Fonts, EmbeddedFacesFromTheirOwnFiles)
{
    const auto& fonts = Fonts::get();
    // All three embedded faces must be loaded and carry the expected family name.
    for (const auto* face : { fonts.regularFace.get(), fonts.mediumFace.get(), fonts.lightFace.get() })
    {
        ASSERT_NE (face, nullptr);
        EXPECT_TRUE (face->getName().startsWith ("Manrope")) << face->getName();
    }
    // Regular, medium and light must be distinct typefaces.
    EXPECT_NE (fonts.regularFace, fonts.mediumFace);
    EXPECT_NE (fonts.mediumFace, fonts.lightFace);
}

TEST (Fonts, HeightsAndTypefacesOfTheHandedOutFonts)
{
    const auto& fonts = Fonts::get();
    const struct
    {
        const char* name;
        juce::Font font;
        float height;
        juce::Typeface::Ptr face;
    } cases[] = {
        { "medium 24", fonts.medium (24.0f), 24.0f, fonts.mediumFace },
        { "regular 13", fonts.regular (13.0f), 13.0f, fonts.regularFace },
        { "kit medium 24", VantrellTypography::Fonts::get().medium (24.0f), 24.0f, VantrellTypography::Fonts::get().mediumFace },
    };

    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (c.font.getHeight(), c.height) << c.name;
        EXPECT_EQ (c.font.getTypefacePtr(), c.face) << c.name;
        // Name and style come from the face itself, so the font resolves to the embedded typeface.
        EXPECT_EQ (c.font.getTypefaceName(), c.face->getName()) << c.name;
        EXPECT_EQ (c.font.getTypefaceStyle(), c.face->getStyle()) << c.name;
    }

    // Drawn text really comes from the two faces, which differ in weight.
    EXPECT_FALSE (TestImages::samePixels (drawText (fonts.medium (24.0f), "Kestrova"), drawText (fonts.regular (24.0f), "Kestrova")));
}

TEST (Fonts, MonospaceIsThePlatformsMonospacedFamily)
{
    const auto font = Fonts::monospace (13.0f);
    EXPECT_FLOAT_EQ (font.getHeight(), 13.0f);
    EXPECT_EQ (font.getStyleFlags(), (int) juce::Font::plain);
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultMonospacedFontName());

    // Every glyph advances equally, unlike the embedded proportional faces.
    EXPECT_FLOAT_EQ (font.getStringWidthFloat ("iiii"), font.getStringWidthFloat ("MMMM"));
}

TEST (Fonts, BothSetsShareTheBytesAndDrawTheSameText)
{
    // Equal data and size mean both sets read one embedded medium face.
    EXPECT_EQ (VantrellCoreFontData::satoshiMediumData, VantrellFontData::satoshiMediumData);
    EXPECT_EQ (VantrellCoreFontData::satoshiMediumDataSize, VantrellFontData::satoshiMediumDataSize);

    const auto plugin = drawText (Fonts::get().medium (24.0f), "THE KESTROVA.");
    const auto kit = drawText (VantrellTypography::Fonts::get().medium (24.0f), "THE KESTROVA.");
    TestImages::save (plugin, "fonts-medium-24");
    EXPECT_TRUE (TestImages::samePixels (plugin, kit));
}

TEST (Fonts, LogoIsAWhiteShapeOnTransparency)
{
    const auto logo = juce::ImageFileFormat::loadFrom (VantrellCoreLogoData::pngData, (size_t) VantrellCoreLogoData::pngDataSize);
    ASSERT_TRUE (logo.isValid());
    EXPECT_EQ (logo.getWidth(), 391);
    EXPECT_EQ (logo.getHeight(), 99);

    // The decoder stores premultiplied pixels: pure white at any alpha has every
    // channel equal to its alpha, less one where the framework's fast
    // premultiplication (a shift by 8 in place of a division by 255) rounds down.
    const juce::Image::BitmapData pixels (logo, juce::Image::BitmapData::readOnly);
    int opaque = 0;
    for (int y = 0; y < logo.getHeight(); ++y)
    {
        for (int x = 0; x < logo.getWidth(); ++x)
        {
            const auto& pixel = *reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
            const auto alpha = pixel.getAlpha();
            for (const auto channel : { pixel.getRed(), pixel.getGreen(), pixel.getBlue() })
                EXPECT_TRUE (channel == alpha || channel + 1 == alpha) << x << ", " << y;
            opaque += alpha == 0xff ? 1 : 0;
        }
    }
    // More than 1000 fully opaque pixels show a solid shape, and the clear top-left corner shows
    // the ground is transparent.
    EXPECT_GT (opaque, 1000);
    EXPECT_EQ (logo.getPixelAt (0, 0).getAlpha(), 0);

    // Saved only for viewing, the logo over a dark fill; nothing here is asserted.
    juce::Image onDark (juce::Image::ARGB, logo.getWidth(), logo.getHeight(), true);
    juce::Graphics g (onDark);
    g.fillAll (juce::Colour (0xff101010));
    g.drawImageAt (logo, 0, 0);
    TestImages::save (onDark, "logo-on-dark");
}
