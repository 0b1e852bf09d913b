#include "support/TestWindow.h"

namespace juce
{
// The framework's message-loop step, defined in its event module without a header.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr auto mouse = juce::MouseInputSource::InputSourceType::mouse;

// Where the window sits on the screen: away from the origin, so that a mix-up of
// screen and window coordinates shows.
const juce::Point<int> windowPosition (40, 30);

// Events within one gesture, and separate clicks (well beyond the double-click time).
constexpr int gestureStepMs = 20;
constexpr int separateClickGapMs = 1000;

// The framework lets popup menus stay open and tooltips appear only while the
// process is the active application, which it learns when one of its real windows
// takes the keyboard focus (as the host's window does when the user works in it).
// The test windows' peers are not real windows, so a real one takes the focus once.
void becomeActiveApplication()
{
    [[maybe_unused]] static const bool active = []
    {
        juce::Component window;
        window.setBounds (0, 0, 1, 1);
        window.addToDesktop (0);
        window.setVisible (true);

        if (auto* peer = window.getPeer())
            peer->grabFocus();

        return juce::Process::isForegroundProcess();
    }();
}
} // namespace

// A window peer that shows nothing: it keeps its bounds, always counts as the
// focused window and records the repaints it is asked for.
class TestWindow::Peer : public juce::ComponentPeer
{
public:
    Peer (juce::Component& component, int styleFlags, void* windowSystemHandle)
        : juce::ComponentPeer (component, styleFlags)
        , nativeHandle (windowSystemHandle)
    {
    }

    int repaints = 0;
    juce::RectangleList<int> repaintedAreas;

    // The framework builds accessibility handlers only for components on a native
    // window, and sets the pointer's shape (over a resize corner, say) on the
    // window-system window itself, where a bad handle would end the process.
    void* getNativeHandle() const override { return nativeHandle; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> localPos, bool) const override { return bounds.withZeroOrigin().contains (localPos); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return true; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

    void repaint (const juce::Rectangle<int>& area) override
    {
        ++repaints;
        repaintedAreas.add (area);
    }

private:
    juce::Rectangle<int> bounds;
    void* nativeHandle;
};

class TestWindow::Host : public juce::Component
{
public:
    explicit Host (juce::Component& contentToHold)
        : content (contentToHold)
    {
        windowSystemWindow.addToDesktop (0);
        addAndMakeVisible (content);
        setBounds (juce::Rectangle<int> (windowPosition.x, windowPosition.y, content.getWidth(), content.getHeight()));
        setVisible (true);
        becomeActiveApplication();
        addToDesktop (0);
    }

    ~Host() override
    {
        removeFromDesktop();
        removeChildComponent (&content);
    }

    Peer& peer() { return *static_cast<Peer*> (getPeer()); }

    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new Peer (*this, styleFlags, windowSystemWindow.getWindowHandle()); }

    // The content keeps its own size; the window follows it, as a plug-in window does.
    void childBoundsChanged (juce::Component*) override { setSize (content.getWidth(), content.getHeight()); }

private:
    juce::Component& content;
    // A real window of the window system, never shown, whose handle the peer gives out.
    juce::Component windowSystemWindow;
};

TestWindow::TestWindow (juce::Component& content)
    : host (std::make_unique<Host> (content))
{
}

TestWindow::~TestWindow()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();

    // A test that ends with a button held must not leave the pointer dragging for the next one.
    if (source.isDragging())
        send (*host, host->getLocalPoint (nullptr, source.getScreenPosition()), {}, gestureStepMs);

    leave();
    juce::ModifierKeys::currentModifiers = {};
}

juce::Point<float> TestWindow::toPeer (juce::Component& target, juce::Point<float> position) const
{
    return host->getLocalPoint (&target, position);
}

void TestWindow::send (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods, int gapMs)
{
    auto& peer = host->peer();
    const auto inPeer = toPeer (target, position);

    // The framework reads the pointer from the window system for hover tests and
    // the keyboard modifiers from the platform's last report, so both go first.
    juce::Desktop::setMousePosition (peer.localToGlobal (inPeer).roundToInt());
    juce::ModifierKeys::currentModifiers = mods;

    lastPosition = inPeer;
    lastEventTime = juce::jmax (juce::Time::currentTimeMillis(), lastEventTime + gapMs);
    peer.handleMouseEvent (mouse, inPeer, mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, lastEventTime);
}

void TestWindow::moveTo (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    send (target, position, mods.withoutMouseButtons(), gestureStepMs);
}

void TestWindow::press (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    send (target, position, mods.withoutMouseButtons(), separateClickGapMs);
    send (target, position, mods, gestureStepMs);
}

void TestWindow::dragTo (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    send (target, position, mods, gestureStepMs);
}

void TestWindow::release (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    // A pointer never jumps: it moves to where the button comes up, as the window
    // system reports motion before the release.
    if (toPeer (target, position) != lastPosition)
        dragTo (target, position, mods);

    send (target, position, mods.withoutMouseButtons(), gestureStepMs);
}

void TestWindow::click (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    press (target, position, mods);
    release (target, position, mods);
}

void TestWindow::doubleClick (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods)
{
    click (target, position, mods);
    send (target, position, mods, gestureStepMs);
    release (target, position, mods);
}

void TestWindow::wheel (juce::Component& target, juce::Point<float> position, float deltaY)
{
    moveTo (target, position);

    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;

    lastEventTime += gestureStepMs;
    host->peer().handleMouseWheel (mouse, toPeer (target, position), lastEventTime, details);
}

void TestWindow::leave()
{
    const juce::Point<float> outside (-20.0f, -20.0f);
    juce::Desktop::setMousePosition (host->peer().localToGlobal (outside).roundToInt());
    lastEventTime += gestureStepMs;
    host->peer().handleMouseEvent (mouse, outside, {}, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, lastEventTime);
}

bool TestWindow::key (const juce::KeyPress& keyPress)
{
    juce::ModifierKeys::currentModifiers = keyPress.getModifiers();
    const bool used = host->peer().handleKeyPress (keyPress);
    juce::ModifierKeys::currentModifiers = {};
    return used;
}

bool TestWindow::key (int keyCode, juce::ModifierKeys mods)
{
    return key (juce::KeyPress (keyCode, mods, 0));
}

void TestWindow::type (const juce::String& text)
{
    for (const auto character : text)
        key (juce::KeyPress ((int) character, {}, character));
}

int TestWindow::repaintCount() const { return host->peer().repaints; }

juce::RectangleList<int> TestWindow::repaintedAreas() const { return host->peer().repaintedAreas; }

void TestWindow::resetRepaints()
{
    host->peer().repaints = 0;
    host->peer().repaintedAreas.clear();
}

void TestWindow::runMessageLoop (int milliseconds)
{
    runUntil ([]
        { return false; },
        milliseconds);
}

bool TestWindow::runUntil (const std::function<bool()>& condition, int timeoutMs)
{
    // The plug-in is built without modal loops, so the framework's own timed
    // dispatch loop is absent; this is the step that loop repeats.
    const auto end = juce::Time::currentTimeMillis() + timeoutMs;

    while (! condition())
    {
        if (juce::Time::currentTimeMillis() >= end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}
