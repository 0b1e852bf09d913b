#include "ProcessorTestSupport.h"

#include "support/WidenerForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ProcessorTestSupport;
using WidenerForms::Form;

namespace
{
bool subnormal (double value) { return std::fpclassify (value) == FP_SUBNORMAL; }

// Where a filter state or an output sample of the processor is subnormal, or empty.
std::string firstSubnormal (const TheKestrovaAudioProcessor& processor, const juce::AudioBuffer<float>& output)
{
    for (const auto* splitter : { &processor.splitterLeft, &processor.splitterRight })
        for (const auto& section : splitter->sections)
            if (subnormal (section.s1) || subnormal (section.s2))
                return std::string (splitter == &processor.splitterLeft ? "left" : "right") + " filter state";

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            if (subnormal (output.getSample (channel, i)))
                return "output sample " + std::to_string (i);

    return {};
}

class FlushToZero : public testing::TestWithParam<Form>
{
protected:
    void SetUp() override
    {
        if (! WidenerForms::runsHere (GetParam()))
            GTEST_SKIP() << "this machine does not run the " << WidenerForms::nameOf (GetParam()) << " form";
    }
};
} // namespace

// After a loud passage the filters' memory decays towards the subnormal range
// during silence, where the CPU slows down many times over. Every form runs
// inside the processor's flush-to-zero scope, the vector kernels included, so
// no state or output ever becomes subnormal.
TEST_P (FlushToZero, SilenceAfterALoudPassageLeavesNoSubnormalState)
{
    TheKestrovaAudioProcessor processor;
    processor.widestWidenerForm = GetParam();
    setParameter (processor, "crossoverLowMid", 60.0f); // the slowest decay
    processor.prepareToPlay (48000.0, 512);

    auto loud = makeNoise (2, 9600, 3, 1.0f);
    processInBlocks (processor, loud, 512);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> silence (2, 512);

    // Four seconds take the states from full scale far below the smallest normal double.
    for (int block = 0; block < 375; ++block)
    {
        silence.clear();
        processor.processBlock (silence, midi);
        const auto where = firstSubnormal (processor, silence);
        ASSERT_TRUE (where.empty()) << where << " in block " << block;
    }

    // The decay reached the bottom of the double range, where unflushed
    // arithmetic would have gone subnormal (FTZ leaves it circling just above).
    for (const auto* splitter : { &processor.splitterLeft, &processor.splitterRight })
        for (const auto& section : splitter->sections)
            EXPECT_LT (std::max (std::abs (section.s1), std::abs (section.s2)), 1.0e-300);
}

INSTANTIATE_TEST_SUITE_P (Forms, FlushToZero, testing::ValuesIn (WidenerForms::kAll), [] (const auto& info)
    { return std::string (WidenerForms::nameOf (info.param)); });
