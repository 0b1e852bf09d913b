#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's tooltip window with a switch its owner can turn tips off with.
class VantrellTooltipWindow : public juce::TooltipWindow
{
public:
    VantrellTooltipWindow (juce::Component* parentComponent, int millisecondsBeforeTipAppears);
    ~VantrellTooltipWindow() override;

    juce::String getTipFor (juce::Component&) override;

    // Asked before every tip; while it returns false no component gets one.
    std::function<bool()> allowTips;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrellTooltipWindow)
};
