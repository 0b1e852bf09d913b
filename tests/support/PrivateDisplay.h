#pragma once

// Editor tests drive components through the framework's real mouse handling, which
// asks the window system where the pointer is (hover, isMouseOver, button states).
// Each test process that needs that gets a virtual X display of its own, so that
// tests running side by side never move each other's pointer and a developer's own
// desktop is never touched.
namespace PrivateDisplay
{
// Starts Xvfb on a free display number and points DISPLAY at it. Must run before
// the framework opens its window-system connection. Returns false, with the reason
// on stderr, when no server could be started.
bool start();

// Stops the server started by start(), if any.
void stop();
} // namespace PrivateDisplay
