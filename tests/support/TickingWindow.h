#pragma once

#include "editor/WindowTick.h"
#include "support/HostedEditor.h"

// The plug-in window with its timer driven by hand: each tick runs at a time the
// caller moves, and before a tick a block of input can reach the spectrum tap, as
// it does while the transport plays.
class TickingWindow
{
public:
    static constexpr double kTickSeconds = 0.033;

    explicit TickingWindow (TheKestrovaAudioProcessor& p)
        : processor (p)
        , editor (openEditor (p))
    {
    }

    // One tick at `seconds`; with `audio`, input frames arrived since the last tick.
    void tickAt (double seconds, bool audio = true)
    {
        if (audio)
            processor.spectrumTap.writeCount.fetch_add (512);

        now = seconds;
        KestrovaGUI::WindowTick { *editor }.run (now);
    }

    // The next tick, 33 ms after the last.
    void tick (bool audio = true) { tickAt (now + kTickSeconds, audio); }

    TheKestrovaAudioProcessor& processor;
    HostedEditor editor;
    double now = 0.0;

    TickingWindow (const TickingWindow&) = delete;
    TickingWindow& operator= (const TickingWindow&) = delete;
};
