#pragma once

#include "kit/VantrellProductInfo.h"

namespace VantrellAbout
{
// What the About panel shows for one product.
struct Content
{
    VantrellProductInfo::Product product;
    juce::String version;
    bool hasUpdate = false;
    juce::String latestVersion;
    juce::String productPageOverride;
    juce::String titleOverride;
    int aboutYear = 0;
};
} // namespace VantrellAbout
