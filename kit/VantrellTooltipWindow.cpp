#include "kit/VantrellTooltipWindow.h"

VantrellTooltipWindow::VantrellTooltipWindow (juce::Component* parentComponent, int millisecondsBeforeTipAppears)
    : juce::TooltipWindow (parentComponent, millisecondsBeforeTipAppears)
{
}

VantrellTooltipWindow::~VantrellTooltipWindow() = default;

juce::String VantrellTooltipWindow::getTipFor (juce::Component& component)
{
    // Asked afresh every time, so a change of the owner's switch applies to the next tip.
    if (allowTips && ! allowTips())
        return {};

    return juce::TooltipWindow::getTipFor (component);
}
