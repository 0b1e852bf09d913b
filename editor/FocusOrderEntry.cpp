#include "editor/FocusOrderEntry.h"

namespace KestrovaGUI
{
FocusOrderEntry::FocusOrderEntry (juce::Component& windowToServe)
    : window (windowToServe)
{
    window.addKeyListener (this);
}

FocusOrderEntry::~FocusOrderEntry()
{
    window.removeKeyListener (this);
}

bool FocusOrderEntry::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (! key.isKeyCode (juce::KeyPress::tabKey))
        return false;

    // From a control the framework's own Tab handling moves on. With nothing
    // focused, keys reach the window only where it is itself the desktop window.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused != nullptr && focused != &window)
        return false;

    // The window's own traverser, which skips hidden and disabled controls.
    const auto controls = window.createKeyboardFocusTraverser()->getAllComponents (&window);

    if (controls.empty())
        return false;

    (key.getModifiers().isShiftDown() ? controls.back() : controls.front())->grabKeyboardFocus();
    return true;
}
} // namespace KestrovaGUI
