#include "support/DesktopWindow.h"

namespace
{
// Where the window sits on the screen: away from the origin, so that a mix-up of
// screen and window coordinates shows.
const juce::Point<int> windowPosition (50, 40);

// Events within one click, and separate clicks (well beyond the double-click time).
constexpr int clickStepMs = 20;
constexpr int separateClickGapMs = 1000;
} // namespace

DesktopWindow::DesktopWindow (juce::Component& contentToShow)
    : content (contentToShow)
{
    // Style flags 0: no title bar or border, as a plug-in's view has.
    content.setTopLeftPosition (windowPosition);
    content.addToDesktop (0);
    content.setVisible (true);
}

DesktopWindow::~DesktopWindow()
{
    content.removeFromDesktop();
    juce::ModifierKeys::currentModifiers = {};
}

juce::ComponentPeer& DesktopWindow::peer() const
{
    return *content.getPeer();
}

void DesktopWindow::takeFocus()
{
    peer().grabFocus();
}

bool DesktopWindow::holdsFocus() const
{
    return peer().isFocused();
}

void DesktopWindow::send (juce::Point<float> positionInPeer, juce::ModifierKeys mods, int gapMs)
{
    juce::ModifierKeys::currentModifiers = mods;
    lastEventTime = juce::jmax (juce::Time::currentTimeMillis(), lastEventTime + gapMs);
    peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInPeer, mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, lastEventTime);
}

void DesktopWindow::click (juce::Component& target, juce::Point<float> position)
{
    const auto inPeer = content.getLocalPoint (&target, position);

    // What the platform does with a button press before it hands the press on.
    peer().toFront (true);

    send (inPeer, {}, separateClickGapMs);
    send (inPeer, juce::ModifierKeys::leftButtonModifier, clickStepMs);
    send (inPeer, {}, clickStepMs);
}

bool DesktopWindow::key (const juce::KeyPress& keyPress)
{
    juce::ModifierKeys::currentModifiers = keyPress.getModifiers();
    const bool used = peer().handleKeyPress (keyPress);
    juce::ModifierKeys::currentModifiers = {};
    return used;
}
