#pragma once

#include <juce_core/juce_core.h>

namespace VantrellProductInfo
{
// The maker's fixed strings; one definition each for the whole plug-in.
// The site lives on a reserved domain, so no request can reach a stranger's server.
namespace Company
{
    inline const juce::String name { "Vantrell Audio" };
    inline const juce::String legalName { "Vantrell Audio LLC" };
    inline const juce::String developerName { "Maren Ostrova" };
    inline const juce::String websiteBaseUrl { "https://www.vantrell.example/" };
    inline const juce::String websiteDisplay { "www.vantrell.example" };
    inline const juce::String supportEmail { "support@vantrell.example" };
} // namespace Company

// What the maker's pages and the update check need to know about one product.
struct Product
{
    juce::String slug;
    juce::String displayName;
    juce::String tagline;
    juce::String productPageUrlOverride;
    juce::String releaseNotesUrlOverride;
    juce::String feedUrlOverride;

    // The override when set, else the page the site keeps for the slug.
    juce::String productPageUrl() const;
};
} // namespace VantrellProductInfo
