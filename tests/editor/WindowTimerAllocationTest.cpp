#include "editor/PluginEditor.h"
#include "engine/ProcessorTestSupport.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using ProcessorTestSupport::setParameter;

// The window's tick runs 30 times a second on the message thread; when nothing
// it shows has changed it must not touch the heap. The ticks counted here come
// before the update check is due.
TEST (WindowTimerAllocation, SteadyTicksAllocateNothing)
{
    struct Case
    {
        const char* name;
        float correlation;
    };

    // Idle with no restraint, and a steady restraint whose glow has settled.
    for (const auto& c : { Case { "idle", 1.0f }, Case { "steady restraint", -0.5f } })
    {
        TheKestrovaAudioProcessor processor;
        setParameter (processor, "widthMid", 200.0f);
        setParameter (processor, "integrity", 100.0f);
        processor.outputCorrelation.store (c.correlation);

        std::unique_ptr<TheKestrovaAudioProcessorEditor> editor { static_cast<TheKestrovaAudioProcessorEditor*> (processor.createEditorIfNeeded()) };
        double now = 0.0;
        editor->tickClock = [&now]
        { return now; };

        const auto tick = [&]
        {
            processor.spectrumTap.writeCount.fetch_add (512);
            now += 0.033;
            editor->timerCallback();
        };

        // A second of ticks lets the indicator settle and every first write happen.
        for (int i = 0; i < 30; ++i)
            tick();

        long allocations = 0;

        for (int i = 0; i < 10; ++i)
        {
            AllocationCounter::ScopedCount count;
            tick();
            allocations += count.allocations();
        }

        EXPECT_EQ (allocations, 0) << c.name;
    }
}
