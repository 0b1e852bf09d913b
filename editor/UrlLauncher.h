#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace KestrovaGUI
{
// The one door through which the window hands an address (a web page or a mail
// address) to the user's browser or mail program. Everything that opens an
// address goes through open(), so that tests can take the address instead of
// starting another program.
class UrlLauncher
{
public:
    // Builds a juce::URL from the text and launches it; a launch that fails is not reported.
    static void open (const juce::String& address);

    // While one exists, open() hands its URLs to `launch` instead of the system.
    class ScopedReplacement
    {
    public:
        explicit ScopedReplacement (std::function<void (const juce::URL&)> launch);
        ~ScopedReplacement();

    private:
        std::function<void (const juce::URL&)> previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedReplacement)
    };

private:
    static std::function<void (const juce::URL&)>& replacement();
};
} // namespace KestrovaGUI
