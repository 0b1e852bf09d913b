#include "tools/EditorSnapshot.h"
#include "tools/OfflineRenderer.h"

#include <benchmark/benchmark.h>

namespace
{
// Painting the whole plug-in window into an image, as a host's repaint of the full view
// does: at its opening size and at its largest, 1.4 times that, to which a host resizes
// it through its size limits. The argument is the scale in percent.
void editorPaintWholeWindow (benchmark::State& state)
{
    const auto scale = (double) state.range (0) / 100.0;

    OfflineRenderer renderer;
    renderer.prepare (2, 48000.0, 512);

    EditorSnapshot snapshot;
    snapshot.open (renderer.getProcessor(), scale);

    // The first paint fills the framework's glyph and path caches; a window on screen has
    // them filled after its first frame.
    const auto first = snapshot.capture();
    state.SetLabel (juce::String (first.getWidth()).toStdString() + " x " + juce::String (first.getHeight()).toStdString());

    for (auto _ : state)
        benchmark::DoNotOptimize (snapshot.capture());
}
} // namespace

BENCHMARK (editorPaintWholeWindow)->Arg (100)->Arg (140)->Unit (benchmark::kMillisecond);
