#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

struct _XDisplay;

// The X display as a window manager and a screen grabber see it: top-level windows of
// other programs, found by title, measured, captured and asked to close.
class X11Screen
{
public:
    // Connects to $DISPLAY. Like a window manager starting up, it makes the atoms of
    // the close protocol exist before any program maps a window: a program that looks
    // them up without creating them, as the framework does, could not take part in the
    // protocol on a bare server.
    X11Screen();
    ~X11Screen();

    bool isConnected() const { return display != nullptr; }

    // Waits until a top-level window of this title is mapped and viewable; 0 when none
    // is within the time.
    unsigned long waitForWindow (const juce::String& title, int timeoutMilliseconds) const;

    // The window's position on the screen and its size.
    juce::Rectangle<int> getBounds (unsigned long window) const;

    // What the screen shows inside the window; a null image when the window changed or
    // went while it was being read.
    juce::Image capture (unsigned long window) const;

    // Asks the window's program to close it, as a window manager does when the user
    // clicks the close button of its frame (the WM_DELETE_WINDOW protocol).
    void requestClose (unsigned long window) const;

private:
    _XDisplay* display = nullptr;
    unsigned long protocolsAtom = 0;
    unsigned long deleteWindowAtom = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (X11Screen)
};
