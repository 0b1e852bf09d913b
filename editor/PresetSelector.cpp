#include "editor/PresetSelector.h"

#include "engine/KestrovaPresets.h"
#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"

namespace KestrovaGUI
{
namespace
{
    // Width of each arrow zone at the ends of the selector.
    constexpr int arrowZone = 16;

    constexpr int numPresets = (int) KestrovaPresets::kFactoryPresets.size();

    constexpr juce::uint8 focusRingAlpha = 0x8c;
    constexpr juce::uint8 idleChevronAlpha = 0xb2;
} // namespace

PresetSelector::PresetSelector (TheKestrovaAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    setTooltip ("Factory presets are starting points: pick one, then adjust to taste. Click the name for the list, or use the arrows or Left/Right keys to step. Mono and Bypass stay as they are.");
    setTitle ("Preset");
    setDescription ("Factory preset");

    // Reachable with Tab, but a click leaves the focus (and so the ring) where it was.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);

    shownName = processor.getPresetDisplayName();
}

PresetSelector::~PresetSelector() = default;

void PresetSelector::mouseMove (const juce::MouseEvent& e) { updateHover (e.x); }

void PresetSelector::mouseEnter (const juce::MouseEvent& e) { updateHover (e.x); }

void PresetSelector::mouseExit (const juce::MouseEvent&)
{
    hoverLeft = hoverRight = hoverName = false;
    repaint();
}

void PresetSelector::mouseUp (const juce::MouseEvent& e)
{
    // A press that became a drag, or a release that left the selector, is not a click.
    if (e.x < 0 || e.y < 0 || e.x >= getWidth() || e.y >= getHeight() || e.mouseWasDraggedSinceMouseDown())
        return;

    if (e.x < arrowZone)
        stepBy (-1);
    else if (e.x > getWidth() - arrowZone)
        stepBy (1);
    else
        showMenu();
}

void PresetSelector::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    // Swallowed: the wheel neither steps presets nor scrolls whatever holds the selector.
}

void PresetSelector::paint (juce::Graphics& g)
{
    auto bounds = getLocalBounds().toFloat();
    const auto left = bounds.removeFromLeft (juce::jmin ((float) arrowZone, bounds.getWidth()));
    const auto right = bounds.removeFromRight (juce::jmin ((float) arrowZone, bounds.getWidth()));

    drawChevron (g, left, false, hoverLeft);
    drawChevron (g, right, true, hoverRight);

    g.setFont (nameFont());
    g.setColour (hoverName ? DrumlacePalette::textPrimary : DrumlacePalette::faceplateLabel);
    g.drawText (shownName, bounds.toNearestInt(), juce::Justification::centred, true);

    if (hasKeyboardFocus (false))
    {
        g.setColour (DrumlacePalette::faceplateLabel.withAlpha (focusRingAlpha));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (0.6f), 4.0f, 1.2f);
    }
}

bool PresetSelector::keyPressed (const juce::KeyPress& key)
{
    // Modifiers are ignored, so a held Shift or Command never makes a key fall through.
    const auto code = key.getKeyCode();

    if (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey)
        showMenu();
    else if (code == juce::KeyPress::leftKey)
        stepBy (-1);
    else if (code == juce::KeyPress::rightKey)
        stepBy (1);
    else
        return false;

    return true;
}

void PresetSelector::focusGained (FocusChangeType) { repaint(); }

void PresetSelector::focusLost (FocusChangeType) { repaint(); }

std::unique_ptr<juce::AccessibilityHandler> PresetSelector::createAccessibilityHandler()
{
    // The value is the processor's name asked afresh, so a reader never hears a stale one.
    class Value : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit Value (PresetSelector& owner)
            : selector (&owner) {}

        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override { return selector->processor.getPresetDisplayName(); }
        void setValueAsString (const juce::String&) override {}

    private:
        PresetSelector* selector;
    };

    return std::make_unique<juce::AccessibilityHandler> (*this,
        juce::AccessibilityRole::comboBox,
        juce::AccessibilityActions()
            .addAction (juce::AccessibilityActionType::press, [this]
                { showMenu(); })
            .addAction (juce::AccessibilityActionType::showMenu, [this]
                { showMenu(); }),
        juce::AccessibilityHandler::Interfaces { std::make_unique<Value> (*this) });
}

void PresetSelector::refreshIfNeeded()
{
    auto name = processor.getPresetDisplayName();

    if (name == shownName)
        return;

    shownName = std::move (name);
    repaint();
    announceValueChange();
}

void PresetSelector::showMenu()
{
    launchMenu (juce::PopupMenu::Options().withTargetComponent (this).withMinimumWidth (getWidth()));
}

void PresetSelector::launchMenu (juce::PopupMenu::Options options)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&getLookAndFeel());

    // After an edit of a recalled preset its item stays ticked: that is where the arrows step from.
    const auto current = processor.getCurrentFactoryPresetIndex();

    for (int index = 0; index < numPresets; ++index)
        menu.addItem (index + 1, KestrovaPresets::kFactoryPresets[(size_t) index].name, true, index == current);

    // The menu can outlive the selector (the window may close while it is open).
    menu.showMenuAsync (options, [safeThis = juce::Component::SafePointer<PresetSelector> (this)] (int result)
        {
            if (safeThis == nullptr || result < 1 || result > numPresets)
                return;

            safeThis->processor.recallFactoryPreset (result - 1);
            safeThis->refreshIfNeeded(); });
}

void PresetSelector::drawChevron (juce::Graphics& g, juce::Rectangle<float> area, bool pointsRight, bool highlighted)
{
    const auto centre = area.getCentre();
    const auto d = pointsRight ? 1.5f : -1.5f;

    juce::Path chevron;
    chevron.startNewSubPath (centre.x - d, centre.y - 5.0f);
    chevron.lineTo (centre.x + d, centre.y);
    chevron.lineTo (centre.x - d, centre.y + 5.0f);

    g.setColour (highlighted ? DrumlacePalette::textPrimary : DrumlacePalette::faceplateLabel.withAlpha (idleChevronAlpha));
    g.strokePath (chevron, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

juce::Font PresetSelector::nameFont()
{
    return Fonts::get().medium (10.5f).withExtraKerningFactor (0.1f);
}

void PresetSelector::announceValueChange()
{
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

void PresetSelector::stepBy (int direction)
{
    // From no preset ("Custom") the first step lands on an end of the list.
    const auto current = processor.getCurrentFactoryPresetIndex();
    const auto target = current < 0 ? (direction > 0 ? 0 : numPresets - 1)
                                    : (current + direction + numPresets) % numPresets;

    processor.recallFactoryPreset (target);
    refreshIfNeeded();
}

void PresetSelector::updateHover (int x)
{
    const auto left = x < arrowZone;
    const auto right = x > getWidth() - arrowZone;
    const auto name = ! left && ! right;

    if (left == hoverLeft && right == hoverRight && name == hoverName)
        return;

    hoverLeft = left;
    hoverRight = right;
    hoverName = name;
    repaint();
}
} // namespace KestrovaGUI
