#pragma once

#include "editor/PluginEditor.h"
#include "support/DesktopWindow.h"

#include <memory>

// The plug-in window on the test process's X display, held as a host holds it.
class WindowOnScreen
{
public:
    enum class Hosting
    {
        // The plug-in window is itself the desktop window.
        windowItself,
        // A view of the host's is the desktop window and holds the plug-in window,
        // as the LV2 and VST3 clients hold it; a click brings the view to the
        // front, as the LV2 client's does.
        insideHostView,
    };

    explicit WindowOnScreen (Hosting);
    ~WindowOnScreen();

    // Whether the canvas draws a focus ring around `button`, as the window shows
    // it once its timer has ticked: the canvas painted into an image, probed on
    // the ring's outline against the faceplate just outside it.
    bool ringAround (juce::Component& button);

    // Whether a control of the window holds the keyboard focus, rather than the
    // window itself, the host's view or nothing.
    bool controlFocused() const;

    // Runs the message loop until the window system's focus has reached the
    // plug-in window or a control in it; false after five seconds without.
    bool waitForFocusInWindow();

    DesktopWindow& screen() { return *desktopWindow; }

    TheKestrovaAudioProcessor processor;
    TheKestrovaAudioProcessorEditor editor { processor };

private:
    juce::Component hostView;
    std::unique_ptr<DesktopWindow> desktopWindow;
};
