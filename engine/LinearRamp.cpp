/*
 * Sets up and retargets the ramp that next() advances. Each new target spreads the remaining gap
 * over rampSteps steps.
 */
#include "engine/LinearRamp.h"

void LinearRamp::prepare (int newRampSteps)
{
    rampSteps = newRampSteps;
    snap();
}

void LinearRamp::snap()
{
    current = target;
    step = 0.0f;
    countdown = 0;
}

void LinearRamp::snapTo (float value)
{
    target = value;
    snap();
}

void LinearRamp::setTarget (float value)
{
    if (value == target)
        return;

    target = value;

    if (rampSteps > 0)
    {
        // For example, going from 0 to 1 over 4 steps gives a step of 0.25.
        step = (value - current) / (float) rampSteps;
        countdown = rampSteps;
        return;
    }

    current = value;
    step = 0.0f;
    countdown = 0;
}
