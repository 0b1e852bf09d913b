#include "editor/RestraintIndicator.h"
#include "engine/PluginProcessor.h"
#include "engine/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace RI = KestrovaGUI::RestraintIndicator;

namespace
{
const RI::Widths kUnchanged { 100.0f, 100.0f, 100.0f };

// Only the mid band widened, to 200 %, and pulled back to `effective`.
float midCutTo (float effective)
{
    const RI::Widths requested { 100.0f, 200.0f, 100.0f };
    return RI::measure (requested, { 100.0f, effective, 100.0f }, requested);
}
} // namespace

// The indicator in numbers: dark up to 0.05 dB of restraint, about 0.08 at
// 0.18 dB, a half at 1.16 dB and 0.95 at 4.84 dB.
TEST (RestraintIndicator, TargetFollowsTheCutOfSideLevel)
{
    struct Case
    {
        float effective;
        float db;
        float target;
    };

    const Case cases[] = {
        { 200.0f, 0.0f, 0.0f },
        { 199.5f, 0.0217f, 0.0f },
        { 195.9f, 0.1799f, 0.0780f },
        { 175.0f, 1.1598f, 0.5003f },
        { 114.5f, 4.8445f, 0.9500f },
    };

    for (const auto& c : cases)
    {
        const auto m = midCutTo (c.effective);
        EXPECT_NEAR (m, c.db, 1e-4f) << c.effective;
        EXPECT_NEAR (RI::target (0.3f, m, 0.0), c.target, 1e-4f) << c.effective;
    }
}

TEST (RestraintIndicator, MeasureTakesTheLargestCutOfAWidenedBand)
{
    struct Case
    {
        const char* name;
        RI::Widths requested, effective;
        float db;
    };

    const Case cases[] = {
        // 200 → 175 is 1.16 dB, 150 → 137.5 only 0.76 dB.
        { "largest of two", { 200.0f, 150.0f, 100.0f }, { 175.0f, 137.5f, 100.0f }, 1.1598f },
        { "high band alone", { 100.0f, 100.0f, 300.0f }, { 100.0f, 100.0f, 150.0f }, 6.0206f },
        // Narrowed or unchanged bands, and a band with nothing left, say nothing.
        { "narrowed", { 80.0f, 50.0f, 0.0f }, { 40.0f, 25.0f, 0.0f }, 0.0f },
        { "nothing left", { 250.0f, 100.0f, 100.0f }, { 0.0f, 100.0f, 100.0f }, 0.0f },
        { "mono", { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (RI::measure (c.requested, c.effective, c.requested), c.db, 1e-4f) << c.name;
}

// Requested and effective widths of two different settings would show a cut
// that never happened; such a tick measures nothing and the target stays.
TEST (RestraintIndicator, AParameterMovedBetweenTheReadingsKeepsTheTarget)
{
    const RI::Widths first { 200.0f, 100.0f, 100.0f };
    const RI::Widths second { 200.0f, 100.1f, 100.0f };

    EXPECT_EQ (RI::measure (first, kUnchanged, second), RI::kNoMeasure);
    EXPECT_EQ (RI::target (0.42f, RI::kNoMeasure, 0.0), 0.42f);
    EXPECT_EQ (RI::target (0.42f, RI::kNoMeasure, 0.1), 0.42f);
}

// A tick reads the requested widths, then the applied ones, then the requested
// ones again, from the live parameters. A parameter that moves in between makes
// the two requested readings differ, and the tick measures nothing rather than
// weigh the widths of one setting against those of another; a move after the
// last reading is the next tick's business.
TEST (RestraintIndicator, AParameterMovingWhileATickReadsLeavesNoMeasure)
{
    using ProcessorTestSupport::setParameter;

    // The mid band at 200 % and Integrity at 100 %: at a correlation of -0.71 the
    // band is cut by 4.84 dB.
    constexpr float correlation = -0.71f;
    constexpr float cutDb = 4.8445f;

    struct Case
    {
        const char* name;
        int movesAfterReading;
        bool measured;
    };

    const Case cases[] = {
        { "not at all", 0, true },
        { "after the requested widths", 1, false },
        { "after the applied widths", 2, false },
        { "after the second reading", 3, true },
    };

    for (const auto& c : cases)
    {
        TheKestrovaAudioProcessor processor;
        setParameter (processor, "widthMid", 200.0f);
        setParameter (processor, "integrity", 100.0f);

        std::vector<float> readAt;
        const auto widthLaw = [&] (RI::Widths& widths, float readingCorrelation)
        {
            processor.computeEffectiveWidths (widths, readingCorrelation);
            readAt.push_back (readingCorrelation);

            if ((int) readAt.size() == c.movesAfterReading)
                setParameter (processor, "widthMid", 150.0f);
        };

        const auto measure = RI::readMeasure (widthLaw, correlation);

        EXPECT_EQ (readAt, (std::vector<float> { 1.0f, correlation, 1.0f })) << c.name;

        if (c.measured)
            EXPECT_NEAR (measure, cutDb, 1e-3f) << c.name;
        else
            EXPECT_EQ (measure, RI::kNoMeasure) << c.name;
    }
}

TEST (RestraintIndicator, QuietInputDropsTheTarget)
{
    const auto m = midCutTo (114.5f);
    EXPECT_GT (RI::target (0.0f, m, 0.15), 0.9f);
    EXPECT_EQ (RI::target (0.9f, m, 0.1501), 0.0f);
    EXPECT_EQ (RI::target (0.9f, RI::kNoMeasure, 0.2), 0.0f);
}

TEST (RestraintIndicator, SmoothingRisesFastFallsSlowlyAndSnapsToZero)
{
    const float e = std::exp (-1.0f);

    // One time constant covers 1 - 1/e of the way: 0.08 s rising, 0.4 s falling
    // (half of it here, as a single step is never longer than 0.25 s).
    EXPECT_NEAR (RI::smooth (0.0f, 1.0f, 0.08), 1.0f - e, 1e-6f);
    EXPECT_NEAR (RI::smooth (1.0f, 0.0f, 0.2), std::sqrt (e), 1e-6f);
    EXPECT_NEAR (RI::smooth (0.5f, 0.4f, 0.2), 0.4f + 0.1f * std::sqrt (e), 1e-6f);

    // A clock step backwards moves nothing; a long gap counts as 0.25 s.
    EXPECT_EQ (RI::smooth (0.3f, 1.0f, -0.5), 0.3f);
    EXPECT_EQ (RI::smooth (0.3f, 1.0f, 10.0), RI::smooth (0.3f, 1.0f, 0.25));
    EXPECT_EQ (RI::smooth (0.9f, 0.0f, 3.0), RI::smooth (0.9f, 0.0f, 0.25));

    // Falling towards 0, a level below 0.002 becomes 0; towards a small target it does not.
    EXPECT_GT (RI::smooth (0.0022f, 0.0f, 0.033), 0.002f);
    EXPECT_EQ (RI::smooth (0.0021f, 0.0f, 0.033), 0.0f);
    EXPECT_GT (RI::smooth (0.0021f, 0.0005f, 0.033), 0.0f);
}

TEST (RestraintIndicator, StatusFlipsOnlyOutsideTheHysteresisBand)
{
    EXPECT_FALSE (RI::isRestraining (false, 0.0799f));
    EXPECT_TRUE (RI::isRestraining (false, 0.08f));
    EXPECT_TRUE (RI::isRestraining (true, 0.0301f));
    EXPECT_FALSE (RI::isRestraining (true, 0.03f));

    // Hovering between 0.03 and 0.08 keeps either state.
    for (const bool state : { false, true })
        for (float level = 0.0301f; level < 0.08f; level += 0.001f)
            EXPECT_EQ (RI::isRestraining (state, level), state) << level;
}

TEST (RestraintIndicator, GlowIsTheLevelToThePower0_7AndWrittenOnlyWhenItMoves)
{
    EXPECT_EQ (RI::glow (0.0f), 0.0f);
    EXPECT_EQ (RI::glow (-0.1f), 0.0f);
    EXPECT_NEAR (RI::glow (0.5f), 0.6156f, 1e-4f);
    EXPECT_NEAR (RI::glow (0.01f), 0.0398f, 1e-4f);
    EXPECT_EQ (RI::glow (1.0f), 1.0f);
    EXPECT_EQ (RI::glow (1.7f), 1.0f);

    EXPECT_FALSE (RI::glowNeedsWriting (0.5f, 0.4975f));
    EXPECT_TRUE (RI::glowNeedsWriting (0.5f, 0.4965f));
    EXPECT_TRUE (RI::glowNeedsWriting (0.4965f, 0.5f));
    // The last step to dark is always written, however small.
    EXPECT_TRUE (RI::glowNeedsWriting (0.0f, 0.001f));
    EXPECT_FALSE (RI::glowNeedsWriting (0.0f, 0.0f));
}
