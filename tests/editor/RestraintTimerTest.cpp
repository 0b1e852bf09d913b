#include "engine/ProcessorTestSupport.h"
#include "support/TestWindow.h"
#include "support/TickingWindow.h"

#include <gtest/gtest.h>

#include <cmath>

using ProcessorTestSupport::setParameter;

namespace
{
constexpr double kTick = TickingWindow::kTickSeconds;

// The output correlation at which Integrity 100 % pulls a 200 % band back far
// enough for the indicator to head for `target`.
float correlationFor (double target)
{
    const double db = 0.05 - 1.6 * std::log (1.0 - target);
    const double effective = 200.0 / std::pow (10.0, db / 20.0);
    const double pullBack = (200.0 - effective) / 100.0;
    return (float) (1.0 - 2.0 * pullBack);
}

// The window's timer on a clock the test sets, with the mid band at 200 % and
// Integrity at 100 %, so the output correlation alone decides the restraint.
class RestraintTimer : public testing::Test
{
protected:
    RestraintTimer()
    {
        setParameter (processor, "widthMid", 200.0f);
        setParameter (processor, "integrity", 100.0f);
    }

    void tickAt (double at, bool audio = true) { ticking.tickAt (at, audio); }

    // Ticks every 33 ms for `seconds`, from the last tick's time.
    void tickFor (double seconds, bool audio = true)
    {
        const auto end = now + seconds;

        while (now + kTick <= end + 1e-9)
            ticking.tick (audio);
    }

    void setCorrelation (float correlation) { processor.outputCorrelation.store (correlation); }

    TheKestrovaAudioProcessor processor;
    TickingWindow ticking { processor };
    TheKestrovaAudioProcessorEditor* const editor = ticking.editor.get();
    const double& now = ticking.now;
};
} // namespace

TEST_F (RestraintTimer, EachTickAimsAtTheRestraintItMeasures)
{
    struct Case
    {
        const char* name;
        float correlation;
        float mono;
        float perspective;
        float target;
    };

    const Case cases[] = {
        { "fully correlated", 1.0f, 0.0f, 100.0f, 0.0f },
        { "below 0.05 dB", 0.98f, 0.0f, 100.0f, 0.0f },
        { "1.16 dB", 0.5f, 0.0f, 100.0f, 0.5003f },
        { "4.84 dB", -0.71f, 0.0f, 100.0f, 0.9500f },
        { "mono", -1.0f, 1.0f, 100.0f, 0.0f },
        { "no band above 100 % after Perspective", -1.0f, 0.0f, 40.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        setCorrelation (c.correlation);
        setParameter (processor, "mono", c.mono);
        setParameter (processor, "perspective", c.perspective);
        tickAt (now + kTick);
        EXPECT_NEAR (editor->restraintTarget, c.target, 1e-4f) << c.name;
    }
}

TEST_F (RestraintTimer, FirstTickPrimesTheClockAndCountsTheInputAsArriving)
{
    setCorrelation (-0.71f);
    tickAt (5.0, false);
    EXPECT_EQ (editor->lastTick, 5.0);
    EXPECT_EQ (editor->lastStampChange, 5.0);
    EXPECT_NEAR (editor->restraintTarget, 0.95f, 1e-4f);
    EXPECT_EQ (editor->restraintActivity, 0.0f);

    // No frame has arrived since, but the first 0.15 s count as arriving.
    tickAt (5.14, false);
    EXPECT_NEAR (editor->restraintTarget, 0.95f, 1e-4f);
    tickAt (5.16, false);
    EXPECT_EQ (editor->restraintTarget, 0.0f);
}

TEST_F (RestraintTimer, LevelRisesWith80msAndFallsWith400ms)
{
    setCorrelation (-0.71f);
    tickAt (0.0);
    tickAt (0.08);
    const auto target = editor->restraintTarget;
    const auto risen = editor->restraintActivity;
    EXPECT_NEAR (risen, target * (1.0f - std::exp (-1.0f)), 1e-5f);

    // 0.2 s of falling is half the time constant.
    setCorrelation (1.0f);
    tickAt (0.28);
    EXPECT_EQ (editor->restraintTarget, 0.0f);
    EXPECT_NEAR (editor->restraintActivity, risen * std::exp (-0.5f), 1e-5f);
}

// The transport stops: 0.15 s later the target drops, the level falls with
// 0.4 s, reads "not restraining" from 0.03 down and snaps to 0 below 0.002.
TEST_F (RestraintTimer, StoppedTransportFadesTheIndicatorOut)
{
    setCorrelation (-0.71f);
    tickAt (0.0);
    tickFor (1.0);
    ASSERT_GT (editor->restraintActivity, 0.9f);
    ASSERT_TRUE (editor->restraining);

    const auto stopped = now;
    tickFor (4 * kTick, false);
    EXPECT_GT (editor->restraintTarget, 0.9f);
    tickAt (now + kTick, false);
    EXPECT_EQ (editor->restraintTarget, 0.0f);
    EXPECT_GT (now - stopped, 0.15);

    const auto perTick = (float) std::exp (-kTick / 0.4);
    int ticks = 0;

    while (editor->restraintActivity > 0.0f && ticks++ < 200)
    {
        const auto before = editor->restraintActivity;
        const auto wasRestraining = editor->restraining;
        tickAt (now + kTick, false);
        const auto after = editor->restraintActivity;

        if (after > 0.0f)
            EXPECT_NEAR (after, before * perTick, before * 1e-5f) << ticks;
        else
            EXPECT_LT (before * perTick, 0.002f) << ticks;

        EXPECT_EQ (editor->restraining, wasRestraining && after > 0.03f) << after;
    }

    EXPECT_EQ (editor->restraintActivity, 0.0f);
    EXPECT_FALSE (editor->restraining);
    // From 0.95 to 0.002 at 0.4 s: about 2.5 s.
    EXPECT_NEAR (ticks * kTick, 0.4 * std::log (0.95 / 0.002), 0.1);
}

TEST_F (RestraintTimer, LevelHoveringBetweenTheThresholdsKeepsItsStatus)
{
    struct Phase
    {
        double target;
        bool restraining;
    };

    // Up to 0.07 without reaching 0.08, up past it, then down to 0.04 without reaching 0.03.
    const Phase phases[] = { { 0.07, false }, { 0.5, true }, { 0.04, true } };
    tickAt (0.0);

    for (const auto& phase : phases)
    {
        setCorrelation (correlationFor (phase.target));
        tickFor (3.5);
        EXPECT_NEAR (editor->restraintActivity, phase.target, 1e-3) << phase.target;

        // Once settled, three more seconds of ticks leave the status alone.
        for (int i = 0; i < 90; ++i)
        {
            tickAt (now + kTick);
            ASSERT_EQ (editor->restraining, phase.restraining) << phase.target;
        }
    }
}

TEST_F (RestraintTimer, ClockStepsBackAndLongGapsAreHeldToTheirLimits)
{
    setCorrelation (-0.71f);
    tickAt (10.0);
    tickAt (10.05);
    const auto level = editor->restraintActivity;
    const auto target = editor->restraintTarget;
    ASSERT_GT (level, 0.0f);

    // Backwards counts as no time at all.
    tickAt (9.0);
    EXPECT_EQ (editor->restraintActivity, level);

    // Eleven seconds count as a quarter of one.
    tickAt (20.0);
    EXPECT_NEAR (editor->restraintActivity, level + (target - level) * (1.0f - std::exp (-0.25f / 0.08f)), 1e-5f);
}

// The Integrity knob shows the level as its glow and the state as its description,
// written (and the card repainted) only on the ticks where they change.
TEST_F (RestraintTimer, TheIntegrityKnobCarriesTheGlowAndTheStatus)
{
    auto& slider = editor->integrityCard.slider;
    const juce::Identifier key ("kestrovaKnobActivity");
    const juce::Rectangle<int> card (530, 300, 98, 162);
    TestWindow window (*editor);

    EXPECT_EQ (slider.getDescription(), "Integrity is not restraining width right now.");
    EXPECT_FALSE (slider.getProperties().contains (key));

    int writes = 0, kept = 0;

    const auto tickAndCheck = [&] (bool audio)
    {
        const auto before = slider.getProperties()[key];
        window.resetRepaints();
        tickAt (now + kTick, audio);
        const auto after = slider.getProperties()[key];
        const auto expected = editor->restraintActivity > 0.0f ? std::pow (editor->restraintActivity, 0.7f) : 0.0f;

        ASSERT_FALSE (after.isVoid());
        EXPECT_NEAR ((double) after, expected, 0.003 + 1e-6);
        // A write repaints the Integrity card and nothing else; no write repaints nothing.
        if (before.isVoid() || (double) before != (double) after)
        {
            EXPECT_EQ (window.repaintedAreas().getBounds(), card);
            // A small move is never written, except the last one to 0.
            if (! before.isVoid() && (double) after != 0.0)
            {
                EXPECT_GT (std::abs ((double) after - (double) before), 0.003);
            }
            ++writes;
        }
        else
        {
            EXPECT_EQ (window.repaintCount(), 0);
            ++kept;
        }
        EXPECT_EQ (slider.getDescription(), editor->restraining ? "Integrity is restraining width right now." : "Integrity is not restraining width right now.");
    };

    setCorrelation (-0.71f);
    tickAt (0.0);
    for (int i = 0; i < 60; ++i)
        tickAndCheck (true);
    EXPECT_TRUE (editor->restraining);

    // The transport stops: the glow fades out and its last write is exactly 0.
    for (int i = 0; i < 150 && editor->restraintActivity > 0.0f; ++i)
        tickAndCheck (false);
    tickAndCheck (false);
    EXPECT_EQ ((double) slider.getProperties()[key], 0.0);
    EXPECT_FALSE (editor->restraining);

    // The rise and the fade write; most ticks of the settled level write nothing.
    EXPECT_GT (writes, 10);
    EXPECT_GT (kept, 30);
}
