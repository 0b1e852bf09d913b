/*
 * Tests LinearRamp, which moves current toward target by a fixed step over the number of samples
 * given to prepare. It covers next, setTarget, snap and snapTo, and the countdown and step they
 * leave behind.
 */
#include "engine/LinearRamp.h"

#include <gtest/gtest.h>

TEST (LinearRamp, ReachesItsTargetExactlyAfterRampSteps)
{
    LinearRamp ramp { 1.0f, 1.0f };
    ramp.prepare (720);
    ramp.setTarget (0.3f);

    float previous = ramp.current;

    // Going from 1.0 to 0.3 over 720 steps, the first 719 calls must fall strictly. The 720th must
    // land on 0.3 exactly, not merely within float rounding.
    for (int i = 1; i < 720; ++i)
    {
        const float value = ramp.next();
        ASSERT_LT (value, previous) << "sample " << i;
        previous = value;
    }

    EXPECT_EQ (ramp.next(), 0.3f);
    EXPECT_FALSE (ramp.isRamping());
    EXPECT_EQ (ramp.next(), 0.3f);
}

TEST (LinearRamp, TheSameTargetContinuesAndANewOneRestartsFromWhereItStands)
{
    LinearRamp ramp { 0.0f, 0.0f };
    ramp.prepare (100);
    ramp.setTarget (1.0f);

    for (int i = 0; i < 40; ++i)
        ramp.next();

    // Setting the same target again mid-ramp keeps the countdown at 100 - 40 = 60. A different
    // target restarts all 100 steps from the current value.
    ramp.setTarget (1.0f);
    EXPECT_EQ (ramp.countdown, 60);

    const float from = ramp.current;
    ramp.setTarget (2.0f);
    EXPECT_EQ (ramp.countdown, 100);
    EXPECT_EQ (ramp.step, (2.0f - from) / 100.0f);
}

TEST (LinearRamp, WithoutRampStepsEveryChangeIsImmediate)
{
    LinearRamp ramp { 1.0f, 1.0f };
    // With zero ramp steps, setTarget jumps straight to the target and leaves nothing counting
    // down.
    ramp.prepare (0);
    ramp.setTarget (2.5f);

    EXPECT_EQ (ramp.current, 2.5f);
    EXPECT_EQ (ramp.countdown, 0);
    EXPECT_EQ (ramp.next(), 2.5f);
}

TEST (LinearRamp, SnapAndSnapToStopARampInProgress)
{
    LinearRamp ramp { 0.0f, 0.0f };
    ramp.prepare (10);
    ramp.setTarget (1.0f);
    ramp.next();

    // snap finishes the ramp at its target; snapTo replaces both current and target and clears the
    // step.
    ramp.snap();
    EXPECT_EQ (ramp.current, 1.0f);
    EXPECT_FALSE (ramp.isRamping());

    ramp.setTarget (0.0f);
    ramp.snapTo (0.5f);
    EXPECT_EQ (ramp.current, 0.5f);
    EXPECT_EQ (ramp.target, 0.5f);
    EXPECT_EQ (ramp.step, 0.0f);
    EXPECT_FALSE (ramp.isRamping());
}
