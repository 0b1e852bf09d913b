#include "tools/PacedRender.h"

#include <limits>

namespace
{
// The stretch at the end that arrives in real time: several time constants of the
// window's indicators, which settle over a few tenths of a second, and longer than
// the knob readouts that show when the window opens take to fade (about 1.1 s).
constexpr double kRealTimeSeconds = 1.5;

// The longest the processor holds the message thread at a time, so that the window's
// 33 ms timers keep their pace.
constexpr double kSliceMilliseconds = 4.0;

// How long the window gets to take in the last block when nothing shows that it has: more
// than one of its 33 ms timer periods, and well under the 0.15 s after which its
// indicators count the audio as stopped.
constexpr double kTakeInMilliseconds = 50.0;

double nowMilliseconds() { return juce::Time::getMillisecondCounterHiRes(); }
} // namespace

PacedRender::PacedRender (OfflineRenderer& rendererToUse, StreamedRender& renderToPace, std::optional<juce::int64> expectedFrames)
    : renderer (rendererToUse)
    , render (renderToPace)
    , realTimeStart (expectedFrames.has_value()
                         ? juce::jmax ((juce::int64) 0, *expectedFrames - (juce::int64) std::llround (kRealTimeSeconds * renderer.getProcessor().getSampleRate()))
                         : std::numeric_limits<juce::int64>::max())
{
}

void PacedRender::run()
{
    startTimer (1);
    juce::MessageManager::getInstance()->runDispatchLoop();
}

void PacedRender::timerCallback()
{
    const auto now = nowMilliseconds();

    if (finishedAt < 0.0)
    {
        if (processDueBlocks (now))
            finishedAt = nowMilliseconds();

        return;
    }

    if (render.getError().isNotEmpty() || windowHasTakenInTheAudio (now))
    {
        stopTimer();
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }
}

bool PacedRender::processDueBlocks (double now)
{
    const auto sampleRate = renderer.getProcessor().getSampleRate();
    const auto sliceEnd = now + kSliceMilliseconds;

    while (nowMilliseconds() < sliceEnd)
    {
        const auto nextFrame = render.getFramesProcessed();

        if (nextFrame >= realTimeStart)
        {
            if (realTimeStartedAt < 0.0)
                realTimeStartedAt = now;

            const auto due = realTimeStartedAt + 1000.0 * (double) (nextFrame - realTimeStart) / sampleRate;

            if (nowMilliseconds() < due)
                return false;
        }

        if (! render.processNextBlock())
            return true;
    }

    return false;
}

bool PacedRender::windowHasTakenInTheAudio (double now) const
{
    return renderer.isSpectrumDrained() || now - finishedAt >= kTakeInMilliseconds;
}
