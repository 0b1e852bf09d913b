/*
 * Checks palette entries, a look-and-feel property identifier and the product record functions
 * after static initialisation has run. PaletteCopy holds a reference, so each entry is read when
 * the test runs rather than when the table is built. Product records come back by value, and the
 * tests show that changing one leaves later calls unaffected. The product page address is derived
 * from the company base URL unless an override is set.
 */
#include "kit/DrumlacePalette.h"
#include "kit/KestrovaProductInfo.h"
#include "kit/VantrellLookAndFeelBase.h"

#include <gtest/gtest.h>

namespace
{
struct PaletteCopy
{
    const char* name;
    // A reference, so the check sees the entry's value at test time, not a copy taken during
    // static setup.
    const juce::Colour& copy;
    juce::uint32 expected;
};

// Every entry defined as another must carry its source's value once the
// plug-in is loaded; a copy set before its source would read as transparent black.
const PaletteCopy paletteCopies[] = {
    { "backgroundOuter", DrumlacePalette::backgroundOuter, 0xff0a0a0a },
    { "backgroundPanel", DrumlacePalette::backgroundPanel, 0xff101010 },
    { "borderIdle", DrumlacePalette::borderIdle, 0xff262626 },
    { "accent", DrumlacePalette::accent, 0xff3d7ce0 },
    { "activeStatePink", DrumlacePalette::activeStatePink, 0xffffe0ff },
    { "textPrimary", DrumlacePalette::textPrimary, 0xffe8e8e5 },
    { "textMuted", DrumlacePalette::textMuted, 0xff6e6e6c },
    { "raisedSurface", DrumlacePalette::raisedSurface, 0xff1a1b1c },
    { "contourTransparent", DrumlacePalette::contourTransparent, 0xffe8e8e5 },
    { "clipWarning", DrumlacePalette::clipWarning, 0xffd84a4a },
};
} // namespace

TEST (Palette, CopiesCarryTheirSourceValuesAfterLoad)
{
    for (const auto& entry : paletteCopies)
        EXPECT_EQ (entry.copy.getARGB(), entry.expected) << entry.name;
}

TEST (Palette, PropertyKeyIdentifierIsMadeAtLoad)
{
    // The identifier must already hold its text by the time tests run.
    EXPECT_EQ (VantrellLookAndFeelBase::propToggleStyle.toString(), "vtToggleStyle");
}

TEST (ProductRecords, ProductGivesEqualIndependentRecords)
{
    auto first = KestrovaProductInfo::product();
    const auto second = KestrovaProductInfo::product();

    EXPECT_EQ (second.slug, "the-kestrova");
    EXPECT_EQ (second.displayName, "The Kestrova");
    EXPECT_EQ (second.tagline, "Three-Band Stereo Enhancer");
    EXPECT_TRUE (second.productPageUrlOverride.isEmpty());
    EXPECT_TRUE (second.releaseNotesUrlOverride.isEmpty());
    EXPECT_TRUE (second.feedUrlOverride.isEmpty());

    // Changing the first record must affect neither the second nor a later call.
    first.slug = "changed";
    EXPECT_EQ (KestrovaProductInfo::product().slug, "the-kestrova");
    EXPECT_EQ (second.slug, "the-kestrova");
}

TEST (ProductRecords, ProductPageUrlIsDerivedUnlessOverridden)
{
    auto record = KestrovaProductInfo::product();
    // With no override the page address is built from the base URL and the slug; the base ends in
    // a slash, so none is added between them.
    EXPECT_EQ (record.productPageUrl(), "https://www.vantrell.example/the-kestrova.html");
    EXPECT_TRUE (VantrellProductInfo::Company::websiteBaseUrl.endsWithChar ('/'));

    record.productPageUrlOverride = "https://other.example/page";
    EXPECT_EQ (record.productPageUrl(), "https://other.example/page");
}

TEST (ProductRecords, AboutContentDescribesThisRelease)
{
    const auto content = KestrovaProductInfo::aboutContent();
    EXPECT_EQ (content.product.slug, "the-kestrova");
    EXPECT_EQ (content.version, "1.0.1");
    EXPECT_EQ (content.aboutYear, 2026);
    EXPECT_FALSE (content.hasUpdate);
    EXPECT_TRUE (content.latestVersion.isEmpty());
    EXPECT_TRUE (content.productPageOverride.isEmpty());
    EXPECT_TRUE (content.titleOverride.isEmpty());
}

TEST (ProductRecords, SiteDisplayIsTheBaseAddressWithoutSchemeOrSlash)
{
    using namespace VantrellProductInfo;
    // Adding the scheme and a trailing slash to the display form must rebuild the base URL
    // exactly.
    EXPECT_EQ ("https://" + Company::websiteDisplay + "/", Company::websiteBaseUrl);
}
