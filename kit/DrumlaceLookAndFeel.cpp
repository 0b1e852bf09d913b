/*
 * Recolours the framework's fourth-generation look from the kit palette and swaps in the kit's
 * fonts. It draws text buttons, toggles, popup-menu headers, slider text boxes and tooltips its
 * own way. Boolean component properties, read through hasFlag, send each toggle to one of the
 * shared toggle-style drawings and pick the face of a slider's text box. Tooltip sizing and
 * painting both build their text through layoutTooltipText, so the box the framework sizes fits
 * the text drawn into it. Every font request goes through the Fonts singleton, so the first one
 * creates it.
 */
#include "kit/DrumlaceLookAndFeel.h"

#include "kit/DrumlacePalette.h"
#include "kit/DrumlaceToggleStyles.h"
#include "kit/Fonts.h"

namespace
{
// Boolean component properties that choose a drawing style; absent means false.
const juce::Identifier bypassStyleKey { "vantrellBypassStyle" };
const juce::Identifier indicatorToggleKey { "vantrellIndicatorToggle" };
const juce::Identifier wordValueKey { "vantrellWordValue" };

// An unset key falls back to false; a value that is not a bool is converted through juce::var's
// bool conversion.
bool hasFlag (juce::Component& component, const juce::Identifier& key)
{
    return static_cast<bool> (component.getProperties().getWithDefault (key, false));
}

// Tips wrap onto balanced lines no wider than this.
constexpr float tooltipMaxWidth = 400.0f;
} // namespace

DrumlaceLookAndFeel::DrumlaceLookAndFeel()
{
    using namespace DrumlacePalette;
    const auto none = juce::Colours::transparentBlack;

    // Components read these ids from the look-and-feel unless they set their own colour, so this
    // table is the default for every control using it.
    const std::pair<int, juce::Colour> colours[] = {
        { juce::ResizableWindow::backgroundColourId, backgroundOuter },
        { juce::Slider::textBoxTextColourId, textPrimary },
        { juce::Slider::textBoxBackgroundColourId, none },
        { juce::Slider::textBoxOutlineColourId, none },
        { juce::Label::textColourId, textPrimary },
        { juce::ToggleButton::textColourId, textPrimary },
        { juce::TextButton::textColourOffId, textPrimary },
        { juce::TextButton::textColourOnId, backgroundOuter },
        { juce::TextButton::buttonColourId, backgroundPanel },
        { juce::TextButton::buttonOnColourId, accent },
        { juce::ComboBox::backgroundColourId, backgroundPanel },
        { juce::ComboBox::outlineColourId, borderIdle },
        { juce::ComboBox::textColourId, textPrimary },
        { juce::PopupMenu::backgroundColourId, backgroundPanel },
        { juce::PopupMenu::textColourId, textPrimary },
        { juce::PopupMenu::headerTextColourId, faceplateLabel },
        { juce::PopupMenu::highlightedBackgroundColourId, borderIdle },
        { juce::PopupMenu::highlightedTextColourId, textPrimary },
        { juce::AlertWindow::backgroundColourId, backgroundOuter },
        { juce::AlertWindow::outlineColourId, borderIdle },
        { juce::AlertWindow::textColourId, textPrimary },
        { juce::TextEditor::backgroundColourId, backgroundPanel },
        { juce::TextEditor::textColourId, textPrimary },
        { juce::TextEditor::outlineColourId, borderIdle },
        { juce::TextEditor::focusedOutlineColourId, accent },
        { juce::TextEditor::highlightColourId, accent.withAlpha ((juce::uint8) 0x59) },
        { juce::Slider::rotarySliderFillColourId, knobNeutral },
    };

    for (const auto& [id, colour] : colours)
        setColour (id, colour);

    // The arc starts in the same neutral as the rotary fill colour; callers may change it
    // afterwards.
    valueArcColour = knobNeutral;
}

DrumlaceLookAndFeel::~DrumlaceLookAndFeel() = default;

void DrumlaceLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The kit's palette decides, not the button's own colour ids, so every
    // text button of the product looks alike; being on outranks hover and press.
    constexpr float corner = 4.02f;
    // The framework's suggested background colour is not read; a button that is on stays
    // accent-filled even while hovered or pressed.
    const auto fill = button.getToggleState() ? DrumlacePalette::accent
                      : (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
                          ? DrumlacePalette::borderIdle.brighter (0.2f)
                          : DrumlacePalette::backgroundPanel;
    // Shrinking by half a pixel keeps the one-pixel outline on pixel centres, inside the button.
    const auto bounds = button.getLocalBounds().toFloat().reduced (0.5f);

    g.setColour (fill);
    g.fillRoundedRectangle (bounds, corner);
    g.setColour (DrumlacePalette::borderIdle);
    g.drawRoundedRectangle (bounds, corner, 1.0f);
}

juce::Font DrumlaceLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // The text takes 0.6 of the button height, capped at 14: a 20 px button gets 12, and a 30 px
    // one gets 14 rather than 18.
    return Fonts::get().medium (juce::jmin (0.6f * (float) buttonHeight, 14.0f));
}

void DrumlaceLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted, bool)
{
    // A button carrying both flags gets the bypass pill, because that flag is tested first; the
    // pressed state plays no part.
    if (hasFlag (button, bypassStyleKey))
        DrumlaceToggleStyles::drawBypassPill (g, button, shouldDrawButtonAsHighlighted);
    else if (hasFlag (button, indicatorToggleKey))
        DrumlaceToggleStyles::drawIndicator (g, button, shouldDrawButtonAsHighlighted);
    else
        DrumlaceToggleStyles::drawCheckbox (g, button, shouldDrawButtonAsHighlighted);
}

juce::Font DrumlaceLookAndFeel::getAlertWindowTitleFont()
{
    return Fonts::get().medium (17.0f);
}

juce::Font DrumlaceLookAndFeel::getAlertWindowMessageFont()
{
    return Fonts::get().regular (14.0f);
}

juce::Font DrumlaceLookAndFeel::getAlertWindowFont()
{
    return Fonts::get().regular (13.0f);
}

void DrumlaceLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    // The name sits on the lower part of its row, indented like the items below it.
    g.setFont (Fonts::get().medium (13.0f).withExtraKerningFactor (0.08f));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The text starts 12 px in and stops 4 px short of the right edge, and its bottom sits at 80 %
    // of the row (16 px on a 20 px row). It is limited to a single line.
    g.drawFittedText (sectionName,
        area.getX() + 12,
        area.getY(),
        area.getWidth() - 16,
        (int) (area.getHeight() * 0.8),
        juce::Justification::bottomLeft,
        1);
}

juce::Font DrumlaceLookAndFeel::getPopupMenuFont()
{
    return Fonts::get().regular (14.0f);
}

juce::Font DrumlaceLookAndFeel::getLabelFont (juce::Label&)
{
    return Fonts::get().regular (13.0f);
}

juce::Label* DrumlaceLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The base class builds the label with its usual behaviour; only font, alignment and colours
    // are changed after it.
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);

    // Numbers line up in the monospaced face; a slider showing words asks for the proportional one.
    label->setFont (hasFlag (slider, wordValueKey) ? Fonts::get().medium (13.0f) : Fonts::monospace (13.0f));
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    // The label hands these text-editor colours to the editor it opens when a value is typed in,
    // so editing looks like the kit's other text fields.
    label->setColour (juce::TextEditor::backgroundColourId, DrumlacePalette::backgroundPanel);
    label->setColour (juce::TextEditor::outlineColourId, DrumlacePalette::borderIdle);
    label->setColour (juce::TextEditor::focusedOutlineColourId, DrumlacePalette::accent);
    return label;
}

juce::TextLayout DrumlaceLookAndFeel::layoutTooltipText (const juce::String& text) const
{
    juce::AttributedString string;
    string.setJustification (juce::Justification::centred);
    string.append (text, Fonts::get().medium (13.0f), findColour (juce::TooltipWindow::textColourId));

    juce::TextLayout layout;
    // Lines are balanced rather than filled greedily: a tip needing about one and a half 400 px
    // lines becomes two lines of similar length.
    layout.createLayoutWithBalancedLineLengths (string, tooltipMaxWidth);
    return layout;
}

juce::Rectangle<int> DrumlaceLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos, juce::Rectangle<int> parentArea)
{
    const auto layout = layoutTooltipText (tipText);
    // 14 px of width and 6 px of height pad the text, about 7 px at each side and 3 px above and
    // below.
    const auto width = (int) (layout.getWidth() + 14.0f);
    const auto height = (int) (layout.getHeight() + 6.0f);

    // The tip opens away from the nearer edges, so it never covers the pointer.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (width + 12) : screenPos.x + 24;
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (height + 6) : screenPos.y + 6;

    // A tip that would still cross the parent's edge is moved, and shrunk if too large, to lie
    // inside it.
    return juce::Rectangle<int> (x, y, width, height).constrainedWithin (parentArea);
}

void DrumlaceLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    constexpr float corner = 5.0f;
    const juce::Rectangle<float> bounds (0.0f, 0.0f, (float) width, (float) height);

    // The look-and-feel's own colours, so a colour set on one tooltip window changes nothing.
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds, corner);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    // The outline is drawn half a pixel in, so its whole width stays inside the window.
    g.drawRoundedRectangle (bounds.reduced (0.5f), corner, 1.0f);

    // The same layout that fixed the bounds is drawn centred in the full window, so the padding
    // splits evenly around the text.
    layoutTooltipText (text).draw (g, bounds);
}
