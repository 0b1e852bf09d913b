/*
 * Two input tests shared by the header's button-like components: whether a key press should
 * activate one, and whether a mouse release still ends on the control.
 */
#include "editor/HeaderButtonInput.h"

namespace KestrovaGUI::HeaderButtonInput
{
bool isPressKey (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();
    return (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey)
           && ! key.getModifiers().isAnyModifierKeyDown();
}

bool isReleaseInside (const juce::MouseEvent& release, const juce::Component& control)
{
    return control.getLocalBounds().contains (release.getPosition());
}
} // namespace KestrovaGUI::HeaderButtonInput
