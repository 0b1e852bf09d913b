#pragma once

#include "tools/StreamedRender.h"

#include <optional>

// Feeds audio through the processor while the message loop runs, as a host's audio
// callback does while the plug-in's window is open, so that the window's timers see the
// blocks arrive and show what they would show during playback.
//
// Most of the audio goes through as fast as the processor takes it, in short slices
// between which the message loop serves the window's timers. The last second arrives in
// real time: the window's meters and indicators smooth over wall-clock time, so they
// settle during it as they would while a host plays the file. The run ends as soon as
// the window has taken in the last block, before it could take the audio for stopped.
class PacedRender : private juce::Timer
{
public:
    // expectedFrames: the input's length, which places the stretch that arrives in real
    // time; none where the input does not tell it, and then everything goes through at
    // full speed.
    PacedRender (OfflineRenderer& renderer, StreamedRender& render, std::optional<juce::int64> expectedFrames);

    // Runs the message loop until the input has ended and the window has taken in the last
    // block, or the render failed (the render's getError() tells). The framework's message
    // loop runs once per process, so this may be called once.
    void run();

private:
    void timerCallback() override;
    bool processDueBlocks (double now);
    bool windowHasTakenInTheAudio (double now) const;

    OfflineRenderer& renderer;
    StreamedRender& render;
    const juce::int64 realTimeStart; // the first frame of the stretch that arrives in real time
    double realTimeStartedAt = -1.0; // wall clock, in milliseconds
    double finishedAt = -1.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PacedRender)
};
