#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Shows a component as a real window of the test process's X display, as a host
// shows a plug-in's view, and works it through that window's peer. Unlike
// TestWindow, whose peer is a stand-in that always counts as focused, here the
// window system decides which window holds the keyboard focus and tells the
// framework when that changes, so the framework's own focus logic runs as it does
// on screen: what it does when the window gains the focus, what a click into an
// unfocused window does, where a key press goes. The window system's events
// arrive while the message loop runs (TestWindow::runUntil).
class DesktopWindow
{
public:
    // Puts `content` on the desktop at its current size, without the keyboard focus.
    explicit DesktopWindow (juce::Component& content);
    ~DesktopWindow();

    // The window system gives this window the keyboard focus, as when the user
    // switches to it or a host hands it over.
    void takeFocus();

    // Whether the window system has the keyboard focus in this window.
    bool holdsFocus() const;

    // A left click at a position in `target`'s own coordinates, as the window
    // system delivers one: the window is brought to the front and made active,
    // then the press and the release reach the peer.
    void click (juce::Component& target, juce::Point<float> position);

    // A key press, delivered to the peer as the platform delivers it. True when
    // some component used it.
    bool key (const juce::KeyPress& keyPress);

private:
    juce::ComponentPeer& peer() const;
    void send (juce::Point<float> positionInPeer, juce::ModifierKeys mods, int gapMs);

    juce::Component& content;
    juce::int64 lastEventTime = 0;

    JUCE_DECLARE_NON_COPYABLE (DesktopWindow)
};
