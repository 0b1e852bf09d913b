#include "WindowOnScreen.h"

#include "support/TestImages.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

WindowOnScreen::WindowOnScreen (Hosting hosting)
{
    juce::Component* onDesktop = &editor;

    if (hosting == Hosting::insideHostView)
    {
        hostView.setSize (editor.getWidth(), editor.getHeight());
        hostView.addAndMakeVisible (editor);
        hostView.setBroughtToFrontOnMouseClick (true);
        onDesktop = &hostView;
    }

    desktopWindow = std::make_unique<DesktopWindow> (*onDesktop);
}

WindowOnScreen::~WindowOnScreen()
{
    desktopWindow.reset();
    hostView.removeChildComponent (&editor);
}

bool WindowOnScreen::ringAround (juce::Component& button)
{
    editor.timerCallback();
    const auto image = TestImages::paint (editor.nativeContent);

    // The ring is a line 1.2 px wide on the button's bounds grown by 2 px: it lights
    // the pixel rows and columns on both sides of that outline. Each probe compares
    // the brighter of the two with what lies 3 px further out, along the straight
    // parts of the four sides.
    const auto ring = editor.nativeContent.getLocalArea (&button, button.getLocalBounds()).expanded (2);
    const auto brightness = [&image] (juce::Point<int> p)
    { return image.getPixelAt (p.x, p.y).getBrightness(); };

    constexpr int awayFromCorners = 6;
    constexpr int step = 4;
    constexpr float lit = 0.09f;
    int probes = 0, lighter = 0;

    const auto probe = [&] (juce::Point<int> outline, juce::Point<int> outwards)
    {
        const auto line = juce::jmax (brightness (outline + outwards), brightness (outline));
        ++probes;
        lighter += line - brightness (outline + outwards * 4) >= lit ? 1 : 0;
    };

    for (int x = ring.getX() + awayFromCorners; x <= ring.getRight() - awayFromCorners; x += step)
    {
        probe ({ x, ring.getY() }, { 0, -1 });
        probe ({ x, ring.getBottom() - 1 }, { 0, 1 });
    }

    for (int y = ring.getY() + awayFromCorners; y <= ring.getBottom() - awayFromCorners; y += step)
    {
        probe ({ ring.getX(), y }, { -1, 0 });
        probe ({ ring.getRight() - 1, y }, { 1, 0 });
    }

    if (lighter != 0 && lighter != probes)
        ADD_FAILURE() << "part of a ring around " << button.getComponentID() << ": " << lighter << " of " << probes << " probes";

    return lighter != 0;
}

bool WindowOnScreen::controlFocused() const
{
    return editor.nativeContent.hasKeyboardFocus (true);
}

bool WindowOnScreen::waitForFocusInWindow()
{
    return TestWindow::runUntil ([this]
        { return editor.hasKeyboardFocus (true); },
        5000);
}
