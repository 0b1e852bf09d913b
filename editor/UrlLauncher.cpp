/*
 * Sends each address to the launcher a ScopedReplacement installed, or else to the default
 * browser; replacements nest, each one keeping the launcher it displaced.
 */
#include "editor/UrlLauncher.h"

namespace KestrovaGUI
{
void UrlLauncher::open (const juce::String& address)
{
    const juce::URL url (address);

    if (auto& launch = replacement())
        launch (url);
    else
        url.launchInDefaultBrowser();
}

UrlLauncher::ScopedReplacement::ScopedReplacement (std::function<void (const juce::URL&)> launch)
    : previous (std::exchange (replacement(), std::move (launch)))
{
}

UrlLauncher::ScopedReplacement::~ScopedReplacement()
{
    // Puts back the displaced launcher, so nested replacements must end in reverse order.
    replacement() = std::move (previous);
}

std::function<void (const juce::URL&)>& UrlLauncher::replacement()
{
    // Message thread only, like every caller of open().
    static std::function<void (const juce::URL&)> instance;
    return instance;
}
} // namespace KestrovaGUI
