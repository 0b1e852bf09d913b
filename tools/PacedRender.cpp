#include "tools/PacedRender.h"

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

PacedRender::PacedRender (OfflineRenderer& rendererToUse, juce::AudioBuffer<float>& audioToProcess, int samplesPerBlock)
    : renderer (rendererToUse)
    , audio (audioToProcess)
    , blockSize (samplesPerBlock)
    , realTimeStart (juce::jmax (0, audio.getNumSamples() - juce::roundToInt (kRealTimeSeconds * renderer.getProcessor().getSampleRate())))
{
}

int PacedRender::run()
{
    startTimer (1);
    juce::MessageManager::getInstance()->runDispatchLoop();
    return numBlocks;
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

    if (windowHasTakenInTheAudio (now))
    {
        stopTimer();
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }
}

bool PacedRender::processDueBlocks (double now)
{
    const auto sampleRate = renderer.getProcessor().getSampleRate();
    const auto sliceEnd = now + kSliceMilliseconds;

    while (nextSample < audio.getNumSamples() && nowMilliseconds() < sliceEnd)
    {
        if (nextSample >= realTimeStart)
        {
            if (realTimeStartedAt < 0.0)
                realTimeStartedAt = now;

            const auto due = realTimeStartedAt + 1000.0 * (nextSample - realTimeStart) / sampleRate;

            if (nowMilliseconds() < due)
                return false;
        }

        const auto length = juce::jmin (blockSize, audio.getNumSamples() - nextSample);
        renderer.processBlock (audio, nextSample, length);
        nextSample += length;
        ++numBlocks;
    }

    return nextSample >= audio.getNumSamples();
}

bool PacedRender::windowHasTakenInTheAudio (double now) const
{
    return renderer.isSpectrumDrained() || now - finishedAt >= kTakeInMilliseconds;
}
