/*
 * Wraps one Xlib connection for finding, measuring, capturing and closing the top-level windows of
 * another program. The constructor opens the display, installs an error handler that ignores
 * protocol errors and interns the two atoms that requestClose later puts in its client message.
 * The other methods use that connection as it is, so isConnected is checked before them.
 * waitForWindow polls the root window's children by title, and capture takes the window's current
 * size from getBounds, then converts each grabbed pixel through the visual's colour masks into an
 * RGB image.
 */
#include "X11Screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// The window belongs to another program, which may resize or close it between two of our
// requests; the default handler would end this program on the error that follows.
int ignoreErrors (Display*, XErrorEvent*) { return 0; }

juce::String titleOf (Display* display, Window window)
{
    // The title as its bytes: the framework writes it as UTF8_STRING, which XFetchName
    // does not return.
    XTextProperty name {};

    // XGetWMName returns 0 when the window has no name property, and such a window gets an empty
    // title.
    if (XGetWMName (display, window, &name) == 0 || name.value == nullptr)
        return {};

    // For the 8-bit format of a name, nitems counts bytes; the bytes are copied into the string
    // before the property is freed.
    const juce::String title (juce::CharPointer_UTF8 ((const char*) name.value), (size_t) name.nitems);
    XFree (name.value);
    return title;
}

Window findViewable (Display* display, const juce::String& title)
{
    // Only direct children of the root are compared. XQueryTree lists them in stacking order,
    // bottom first, and the first one that matches wins.
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int numChildren = 0;

    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &numChildren) == 0)
        return 0;

    Window found = 0;

    for (unsigned int i = 0; i < numChildren && found == 0; ++i)
    {
        XWindowAttributes attributes;

        // The title is compared first, so attributes are fetched only for a match. IsViewable
        // needs the window and all its ancestors to be mapped.
        if (titleOf (display, children[i]) == title && XGetWindowAttributes (display, children[i], &attributes) != 0
            && attributes.map_state == IsViewable)
            found = children[i];
    }

    // The list is freed after the loop, also when a match ended it early.
    if (children != nullptr)
        XFree (children);

    return found;
}

// A colour channel of a pixel, through the visual's mask for it, as 0 to 255.
juce::uint8 channel (unsigned long pixel, unsigned long mask)
{
    // A zero mask has no set bit, so the shift search below would never end.
    if (mask == 0)
        return 0;

    int shift = 0;

    while (((mask >> shift) & 1) == 0)
        ++shift;

    // The masked value is scaled to 0..255. A 5-bit mask 0x1f with value 16 gives 16 * 255 / 31 =
    // 131; an 8-bit mask gives the value unchanged.
    return (juce::uint8) (((pixel & mask) >> shift) * 255 / (mask >> shift));
}
} // namespace

X11Screen::X11Screen()
    : display (XOpenDisplay (nullptr))
{
    if (display != nullptr)
    {
        // The handler applies to the whole process and is set before any request that could fail.
        XSetErrorHandler (ignoreErrors);
        protocolsAtom = XInternAtom (display, "WM_PROTOCOLS", False);
        deleteWindowAtom = XInternAtom (display, "WM_DELETE_WINDOW", False);
        // XSync returns once the server has handled both interns, so the atoms exist from here on.
        XSync (display, False);
    }
}

X11Screen::~X11Screen()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

unsigned long X11Screen::waitForWindow (const juce::String& title, int timeoutMilliseconds) const
{
    constexpr int pollMilliseconds = 20;

    // The time spent searching is not counted, so the real wait can run past the timeout.
    for (auto waited = 0; waited < timeoutMilliseconds; waited += pollMilliseconds)
    {
        if (const auto found = findViewable (display, title); found != 0)
            return found;

        juce::Thread::sleep (pollMilliseconds);
    }

    return 0;
}

juce::Rectangle<int> X11Screen::getBounds (unsigned long window) const
{
    XWindowAttributes attributes;

    // A window that has gone gives an empty rectangle, and capture reads that as nothing to
    // capture.
    if (XGetWindowAttributes (display, window, &attributes) == 0)
        return {};

    Window child = 0;
    int x = 0, y = 0;
    // This gives the position on the screen; attributes.x and y are relative to the parent.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

juce::Image X11Screen::capture (unsigned long window) const
{
    const auto size = getBounds (window);

    if (size.isEmpty())
        return {};

    // If the window shrank since getBounds, the request fails, the error is ignored and the result
    // is null.
    auto* grabbed = XGetImage (display, window, 0, 0, (unsigned int) size.getWidth(), (unsigned int) size.getHeight(), AllPlanes, ZPixmap);

    if (grabbed == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, size.getWidth(), size.getHeight(), false);

    for (int y = 0; y < size.getHeight(); ++y)
    {
        for (int x = 0; x < size.getWidth(); ++x)
        {
            // XGetPixel handles any depth and byte order, at the cost of one call per pixel.
            const auto pixel = XGetPixel (grabbed, x, y);
            image.setPixelAt (x, y, juce::Colour (channel (pixel, grabbed->red_mask), channel (pixel, grabbed->green_mask), channel (pixel, grabbed->blue_mask)));
        }
    }

    XDestroyImage (grabbed);
    return image;
}

void X11Screen::requestClose (unsigned long window) const
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom;
    event.xclient.format = 32;
    // The message asks the window to close: WM_PROTOCOLS as its type, WM_DELETE_WINDOW in the
    // first word of its data.
    event.xclient.data.l[0] = (long) deleteWindowAtom;
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, X delivers the event to the client that created the window.
    XSendEvent (display, window, False, NoEventMask, &event);
    // The request is flushed here, because nothing else sends it while the caller waits for the
    // program to exit.
    XFlush (display);
}
