/*
 * Draws the header's A/B compare button and turns three kinds of press into one call of onClick: a
 * mouse release that HeaderButtonInput::isReleaseInside accepts, a key that
 * HeaderButtonInput::isPressKey accepts, and an accessibility press. Hover changes only the
 * waiting slot's letter, and each enter and exit repaints to show it.
 */
#include "editor/ABCompareButton.h"

#include "editor/HeaderButtonInput.h"
#include "editor/PressableAccessibility.h"
#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"

namespace
{
constexpr float fontHeight = 10.0f;
constexpr float kerning = 0.1f;
// Hovering lifts the waiting slot's letter towards the live one's brightness.
constexpr float hoverBrightening = 0.25f;
const juce::uint8 waitingAlpha = 0xa6;
const juce::uint8 dividerAlpha = 0x8c;
// The divider stops this far short of the top and bottom edges.
constexpr float dividerInset = 4.0f;
} // namespace

namespace KestrovaGUI
{
ABCompareButton::ABCompareButton() { setWantsKeyboardFocus (true); }

ABCompareButton::~ABCompareButton() = default;

void ABCompareButton::mouseEnter (const juce::MouseEvent&) { repaint(); }

void ABCompareButton::mouseExit (const juce::MouseEvent&) { repaint(); }

void ABCompareButton::mouseUp (const juce::MouseEvent& e)
{
    if (HeaderButtonInput::isReleaseInside (e, *this))
        press();
}

void ABCompareButton::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();

    const auto live = DrumlacePalette::textPrimary;
    // Hovering brightens the waiting letter's colour. Otherwise the letter is drawn at reduced
    // alpha.
    const auto waiting = isMouseOver (false) ? DrumlacePalette::faceplateLabel.brighter (hoverBrightening)
                                             : DrumlacePalette::faceplateLabel.withAlpha (waitingAlpha);

    g.setFont (Fonts::get().medium (fontHeight).withExtraKerningFactor (kerning));
    g.setColour (aActive ? live : waiting);
    // Integer halves give any odd pixel to B. At a width of 41, A gets 0 to 20 and B gets 20 to
    // 41, while the divider sits at 20.5.
    g.drawText ("A", juce::Rectangle<int> (0, 0, width / 2, height), juce::Justification::centred, true);
    g.setColour (aActive ? waiting : live);
    g.drawText ("B", juce::Rectangle<int> (width / 2, 0, width - width / 2, height), juce::Justification::centred, true);

    const auto middle = (float) width / 2.0f;
    g.setColour (DrumlacePalette::borderIdle.withAlpha (dividerAlpha));
    g.drawLine (middle, dividerInset, middle, (float) height - dividerInset, 1.0f);
}

bool ABCompareButton::keyPressed (const juce::KeyPress& key)
{
    // The && short-circuits, so only press keys reach press(). With no onClick set, the key is
    // reported unused and goes on to the parent components.
    return HeaderButtonInput::isPressKey (key) && press();
}

std::unique_ptr<juce::AccessibilityHandler> ABCompareButton::createAccessibilityHandler()
{
    return std::make_unique<PressableAccessibility> (*this, [this]
        { press(); });
}

bool ABCompareButton::press()
{
    // With no handler set, nothing happens and the press counts as not taken.
    if (! onClick)
        return false;

    onClick();
    return true;
}
} // namespace KestrovaGUI
