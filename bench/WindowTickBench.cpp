#include "support/TickingWindow.h"

#include <benchmark/benchmark.h>

namespace
{
// One tick of the window's timer in its usual state: audio arriving, a steady
// Integrity restraint, nothing else changing, and the update check over with its
// badge shown (so that the many ticks measured never start a check).
void windowTick (benchmark::State& state)
{
    TheKestrovaAudioProcessor processor;

    for (const auto& [id, value] : { std::pair { "widthMid", 200.0f }, { "integrity", 100.0f } })
    {
        auto* parameter = processor.parameterTree.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    processor.outputCorrelation.store (-0.5f);

    TickingWindow window (processor);
    window.editor->stopTimer();
    window.editor->updateCheckStarted = window.editor->updateBadgeShown = true;

    for (int i = 0; i < 30; ++i)
        window.tick();

    for (auto _ : state)
        window.tick();
}
} // namespace

BENCHMARK (windowTick)->Unit (benchmark::kMicrosecond);
