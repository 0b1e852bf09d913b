/*
 * Supplies this product's fixed identity record and the About panel content built from it.
 * aboutContent takes a fresh product() record, so the panel and other callers agree on slug, name
 * and tagline. The update flag stays false, and the latest version and overrides are left empty.
 */
#include "kit/KestrovaProductInfo.h"

namespace KestrovaProductInfo
{
VantrellProductInfo::Product product()
{
    VantrellProductInfo::Product record;
    record.slug = "the-kestrova";
    record.displayName = "The Kestrova";
    record.tagline = "Three-Band Stereo Enhancer";
    return record;
}

VantrellAbout::Content aboutContent()
{
    VantrellAbout::Content content;
    content.product = product();
    // The version the update check reports as running.
    content.version = "1.0.1";
    // With no update flagged, latestVersion stays empty.
    content.hasUpdate = false;
    content.aboutYear = 2026;
    return content;
}
} // namespace KestrovaProductInfo
