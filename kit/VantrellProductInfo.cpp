#include "kit/VantrellProductInfo.h"

namespace VantrellProductInfo
{
juce::String Product::productPageUrl() const
{
    if (productPageUrlOverride.isNotEmpty())
        return productPageUrlOverride;

    // The base address ends in a slash, so plain concatenation gives a valid path.
    return Company::websiteBaseUrl + slug + ".html";
}
} // namespace VantrellProductInfo
