#pragma once

#include "kit/VantrellAbout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace KestrovaGUI
{
// The About panel: a dimmed layer over the whole window with a card that names
// the product and its maker, four links, the version and the window's one
// tooltip switch. Links are invisible buttons laid over their painted rows, so
// they take clicks, focus and accessibility like any button.
class AboutOverlay : public juce::Component
{
public:
    explicit AboutOverlay (std::atomic<bool>& tooltipsEnabled);
    ~AboutOverlay() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // What the panel shows, made once per process on first use.
    static const VantrellAbout::Content& content();

    // One blank between the letters of each word, two between words.
    static juce::String letterSpaced (const juce::String& text);

    // The user guide's page on the maker's site: a fixed address, not built from
    // the company record, so a change of the site's base leaves the guide's link alone.
    static constexpr const char* userGuideUrl = "https://www.vantrell.example/the-kestrova-user-guide.html";

    std::function<void()> onClose;
    std::atomic<bool>& tooltipsEnabled;

    juce::TextButton backdropButton;
    juce::TextButton closeButton;
    juce::TextButton websiteButton;
    juce::TextButton productPageButton;
    juce::TextButton userGuideButton;
    juce::TextButton emailButton;
    juce::ToggleButton tooltipToggle;

    juce::Rectangle<int> cardBounds;

private:
    void closeUnlessInsideCard();
    void requestClose();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
} // namespace KestrovaGUI
