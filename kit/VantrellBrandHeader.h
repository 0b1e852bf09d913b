#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The strip across the top of a window: the maker's logo at the left and the
// product's title centred over the whole width.
class VantrellBrandHeader : public juce::Component
{
public:
    explicit VantrellBrandHeader (const juce::String& title);
    ~VantrellBrandHeader() override;

    void paint (juce::Graphics&) override;

    // Where the logo is drawn, in the header's coordinates; empty without a logo.
    // The window lays its About button over this rectangle.
    juce::Rectangle<float> getLogoBounds() const;

    // The logo, decoded once per process and shared by every header.
    static const juce::Image& getCanonicalLogoImage();

private:
    juce::String title;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrellBrandHeader)
};
