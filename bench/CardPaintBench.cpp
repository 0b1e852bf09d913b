#include "editor/KestrovaMonoCard.h"
#include "editor/KestrovaParameterCard.h"
#include "editor/KnobLookAndFeel.h"
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
// One whole repaint of a card as the window makes it: the card, its knob or
// lens drawn through the window's look-and-feel, into an image of its size.
void paintCard (benchmark::State& state, juce::Component& card)
{
    KestrovaGUI::KnobLookAndFeel lookAndFeel;
    card.setLookAndFeel (&lookAndFeel);
    juce::Image image (juce::Image::ARGB, card.getWidth(), card.getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        card.paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }

    card.setLookAndFeel (nullptr);
}

// The Low card with its readout showing, at the window's standard card size.
void paintStandardCard (benchmark::State& state)
{
    TheKestrovaAudioProcessor processor;
    KestrovaGUI::ParameterCard card (processor.parameterTree, { "LOW", "widthLow", {}, 0 });
    card.setBounds (0, 0, 98, 162);
    paintCard (state, card);
}

// The low split's compact card with its readout showing.
void paintCompactCard (benchmark::State& state)
{
    TheKestrovaAudioProcessor processor;
    KestrovaGUI::ParameterCard card (processor.parameterTree, { "LOW SPLIT", "crossoverLowMid", {}, 1 });
    card.setBounds (0, 0, 64, 90);
    paintCard (state, card);
}

// The Mono card lit, its most expensive look (halo and tinted face).
void paintMonoCard (benchmark::State& state)
{
    TheKestrovaAudioProcessor processor;
    processor.parameterTree.getParameter ("mono")->setValueNotifyingHost (1.0f);
    KestrovaGUI::MonoCard card (processor.parameterTree, "mono", {});
    card.setBounds (0, 0, 62, 162);
    paintCard (state, card);
}
} // namespace

BENCHMARK (paintStandardCard)->Unit (benchmark::kMicrosecond);
BENCHMARK (paintCompactCard)->Unit (benchmark::kMicrosecond);
BENCHMARK (paintMonoCard)->Unit (benchmark::kMicrosecond);
