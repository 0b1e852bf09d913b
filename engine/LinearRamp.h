#pragma once

// Moves a value towards its target in equal steps over a fixed number of
// samples; a new target restarts a full-length ramp from wherever it stands.
struct LinearRamp
{
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int rampSteps = 0;
    int countdown = 0;

    void prepare (int newRampSteps);
    void snap();
    void snapTo (float value);
    void setTarget (float value);

    float next()
    {
        if (countdown > 0)
        {
            current += step;

            if (--countdown == 0)
                current = target;
        }

        return current;
    }

    bool isRamping() const { return countdown > 0; }
};
