#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Puts a component on a desktop window of its own and works it as a user would.
// The window's peer lives in-process (nothing is shown), but every event goes
// through the framework's own dispatch: hit testing, mouse listeners, enter and
// exit, drag and double-click detection, focus taken by a click, key listeners
// and Tab traversal. The pointer of the window system is moved with each mouse
// event, so hover states read as they would on screen.
class TestWindow
{
public:
    // Holds `content` at (0, 0) at its current size.
    explicit TestWindow (juce::Component& content);
    ~TestWindow();

    // Mouse events, at positions in `target`'s own coordinates. `mods` gives the
    // keyboard modifiers and, for press, drag and release, the buttons held.
    void moveTo (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = {});
    void press (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = left());
    void dragTo (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = left());
    void release (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = left());
    void click (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = left());
    void doubleClick (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods = left());
    void wheel (juce::Component& target, juce::Point<float> position, float deltaY);

    // Moves the pointer off the window.
    void leave();

    // A key press, delivered to the component with keyboard focus (or the window)
    // as the platform delivers it. True when some component used it. Work that the
    // framework posts (a button's triggerClick) needs the message loop to run.
    bool key (const juce::KeyPress& keyPress);
    bool key (int keyCode, juce::ModifierKeys mods = {});

    // Each character as a key press carrying it, as typing does.
    void type (const juce::String& text);

    // Repaint requests that reached the window since the last reset.
    int repaintCount() const;
    juce::RectangleList<int> repaintedAreas() const;
    void resetRepaints();

    // Runs the message loop: timers fire and asynchronous calls are delivered.
    static void runMessageLoop (int milliseconds);

    // Runs the message loop until `condition` holds or `timeoutMs` have passed;
    // returns the condition.
    static bool runUntil (const std::function<bool()>& condition, int timeoutMs);

    static juce::ModifierKeys left() { return juce::ModifierKeys::leftButtonModifier; }
    static juce::ModifierKeys right() { return juce::ModifierKeys::rightButtonModifier; }

private:
    class Peer;
    class Host;

    void send (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods, int gapMs);
    juce::Point<float> toPeer (juce::Component& target, juce::Point<float> position) const;

    std::unique_ptr<Host> host;
    juce::int64 lastEventTime = 0;
    juce::Point<float> lastPosition;

    JUCE_DECLARE_NON_COPYABLE (TestWindow)
};
