/*
 * Gives a component a button's accessibility role with a press action that runs the callback it is
 * given.
 */
#include "editor/PressableAccessibility.h"

namespace KestrovaGUI
{
// The callback is moved into the press action, not copied.
PressableAccessibility::PressableAccessibility (juce::Component& component, std::function<void()> onPress)
    : juce::AccessibilityHandler (component,
        juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, std::move (onPress)))
{
}

PressableAccessibility::~PressableAccessibility() = default;
} // namespace KestrovaGUI
