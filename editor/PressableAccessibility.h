#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace KestrovaGUI
{
// Presents a plain component to assistive technology as a button whose press
// runs the given callback. Title, description and help come from the component.
class PressableAccessibility : public juce::AccessibilityHandler
{
public:
    PressableAccessibility (juce::Component& component, std::function<void()> onPress);
    ~PressableAccessibility() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PressableAccessibility)
};
} // namespace KestrovaGUI
