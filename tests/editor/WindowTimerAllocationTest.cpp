#include "engine/ProcessorTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/TickingWindow.h"

#include <gtest/gtest.h>

using ProcessorTestSupport::setParameter;

// The window's tick runs 30 times a second on the message thread; when nothing
// it shows has changed it must not touch the heap. The update check's step is
// either not yet due (the 45th tick starts it) or over, its badge shown.
TEST (WindowTimerAllocation, SteadyTicksAllocateNothing)
{
    struct Case
    {
        const char* name;
        int recalledPreset;
        float widthMid;
        float integrity;
        float correlation;
        const char* presetName;
        bool badgeShown;
    };

    // Idle on a preset and on an edited one, and a steady restraint whose glow has settled.
    const Case cases[] = {
        { "idle on the Default preset", -1, 100.0f, 50.0f, 1.0f, "Default", false },
        { "idle on an edited preset", 1, 120.0f, 50.0f, 1.0f, "Open Sesame *", false },
        { "steady restraint", -1, 200.0f, 100.0f, -0.5f, "Custom", false },
        { "steady restraint, badge shown", -1, 200.0f, 100.0f, -0.5f, "Custom", true },
    };

    for (const auto& c : cases)
    {
        TheKestrovaAudioProcessor processor;

        if (c.recalledPreset >= 0)
            processor.recallFactoryPreset (c.recalledPreset);

        setParameter (processor, "widthMid", c.widthMid);
        setParameter (processor, "integrity", c.integrity);
        processor.outputCorrelation.store (c.correlation);
        ASSERT_EQ (processor.getPresetDisplayName(), c.presetName) << c.name;

        TickingWindow window (processor);

        // Shown by an earlier check: the step has nothing left to do, however many ticks pass.
        if (c.badgeShown)
            window.editor->updateCheckStarted = window.editor->updateBadgeShown = true;

        // A second of ticks lets the indicator settle and every first write happen.
        for (int i = 0; i < (c.badgeShown ? 60 : 30); ++i)
            window.tick();

        long allocations = 0;

        for (int i = 0; i < 10; ++i)
        {
            AllocationCounter::ScopedCount count;
            window.tick();
            allocations += count.allocations();
        }

        EXPECT_EQ (allocations, 0) << c.name;
    }
}
