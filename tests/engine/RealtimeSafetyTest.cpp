#include "ProcessorTestSupport.h"

#include "support/AllocationCounter.h"
#include "support/WidenerForms.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>

using namespace ProcessorTestSupport;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kPreparedMaximum = 512;
constexpr int kBlocks = 40;

// One way a host drives the processor after prepareToPlay. `setUp` runs once
// after preparing, `beforeBlock` before each block; neither is counted.
struct RealtimeScenario
{
    const char* name;
    int numChannels;
    int blockSize;
    std::function<void (TheKestrovaAudioProcessor&)> setUp;
    std::function<void (TheKestrovaAudioProcessor&, int block)> beforeBlock;
};

void PrintTo (const RealtimeScenario& scenario, std::ostream* stream) { *stream << scenario.name; }

void noSetUp (TheKestrovaAudioProcessor&) {}
void nothingBeforeBlock (TheKestrovaAudioProcessor&, int) {}

// Nothing drains the tap, so after a few blocks it is full and drops them.
void fillSpectrumTap (TheKestrovaAudioProcessor& processor)
{
    enableSpectrumTap (processor);
    processor.spectrumTap.writeCount.store (KestrovaSpectrum::SpectrumTap::kCapacity - 1000);
}

// New crossover targets on every block keep both splitters gliding and recomputing.
void moveCrossovers (TheKestrovaAudioProcessor& processor, int block)
{
    setParameter (processor, "crossoverLowMid", block % 2 == 0 ? 80.0f : 900.0f);
    setParameter (processor, "crossoverMidHigh", block % 2 == 0 ? 1500.0f : 11000.0f);
}

void automateEverything (TheKestrovaAudioProcessor& processor, int block)
{
    juce::Random random (block);

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

std::vector<RealtimeScenario> scenarios()
{
    return {
        { "defaults", 2, kPreparedMaximum, noSetUp, nothingBeforeBlock },
        { "oneSample", 2, 1, noSetUp, nothingBeforeBlock },
        { "emptyBlock", 2, 0, noSetUp, nothingBeforeBlock },
        { "oversizedBlock", 2, 3 * kPreparedMaximum + 17, noSetUp, nothingBeforeBlock },
        { "monoBuffer", 1, kPreparedMaximum, noSetUp, nothingBeforeBlock },
        { "glidingCrossovers", 2, 256, noSetUp, moveCrossovers },
        { "glidingOversized", 2, 2 * kPreparedMaximum, noSetUp, moveCrossovers },
        { "randomAutomation", 2, 64, noSetUp, automateEverything },
        { "bypassRamps", 2, 300, noSetUp, [] (auto& processor, int block)
            { setParameter (processor, "bypass", (float) (block % 2)); } },
        { "spectrumTap", 2, kPreparedMaximum, enableSpectrumTap, nothingBeforeBlock },
        { "spectrumTapMono", 1, kPreparedMaximum, enableSpectrumTap, nothingBeforeBlock },
        { "spectrumTapOversized", 2, 3 * kPreparedMaximum + 17, enableSpectrumTap, nothingBeforeBlock },
        { "spectrumTapFull", 2, kPreparedMaximum, fillSpectrumTap, nothingBeforeBlock },
    };
}

// Each scenario in each form of the engine this machine runs.
class RealtimeSafety : public testing::TestWithParam<std::tuple<RealtimeScenario, WidenerForms::Form>>
{
};
} // namespace

TEST (AllocationCounterTest, CountsAllocationsOnTheCountingThreadOnly)
{
    long counted = 0;

    {
        AllocationCounter::ScopedCount count;
        auto object = std::make_unique<int> (1);
        // Through a volatile pointer so that the pair is not optimised away.
        void* volatile block = std::malloc (64);
        std::free (block);
        std::vector<float> vector (100);
        counted = count.allocations();
    }

    EXPECT_EQ (counted, 3);

    std::atomic<bool> go { false };
    std::thread other ([&]
        {
        while (! go.load())
            std::this_thread::yield();

        auto object = std::make_unique<double> (2.0); });

    long countedElsewhere = 0;

    {
        AllocationCounter::ScopedCount count;
        go.store (true);
        other.join();
        countedElsewhere = count.allocations();
    }

    EXPECT_EQ (countedElsewhere, 0);
}

TEST_P (RealtimeSafety, ProcessBlockNeverAllocates)
{
    const auto& scenario = std::get<0> (GetParam());
    const auto form = std::get<1> (GetParam());

    if (! WidenerForms::runsHere (form))
        GTEST_SKIP() << "this machine does not run the " << WidenerForms::nameOf (form) << " form";

    TheKestrovaAudioProcessor processor;
    processor.widestWidenerForm = form;
    processor.prepareToPlay (kSampleRate, kPreparedMaximum);
    ASSERT_EQ (processor.widenerForm, form);
    scenario.setUp (processor);

    auto buffer = makeNoise (scenario.numChannels, scenario.blockSize, 1);
    juce::MidiBuffer midi;
    long allocations = 0;

    for (int block = 0; block < kBlocks; ++block)
    {
        scenario.beforeBlock (processor, block);

        AllocationCounter::ScopedCount count;
        processor.processBlock (buffer, midi);
        allocations += count.allocations();
    }

    EXPECT_EQ (allocations, 0);
}

// An LV2 host bypasses through processBlockBypassed, here switched on and off while the
// Bypass parameter ramps too and the display takes every block.
TEST (RealtimeSafetyHostBypass, ProcessBlockBypassedNeverAllocates)
{
    const auto processor = makeProcessorFor (juce::AudioProcessor::wrapperType_LV2);
    processor->prepareToPlay (kSampleRate, kPreparedMaximum);
    enableSpectrumTap (*processor);

    auto buffer = makeNoise (2, 300, 2);
    juce::MidiBuffer midi;
    long allocations = 0;

    for (int block = 0; block < kBlocks; ++block)
    {
        setParameter (*processor, "bypass", (float) ((block / 3) % 2));

        AllocationCounter::ScopedCount count;

        if (block % 2 == 0)
            processor->processBlockBypassed (buffer, midi);
        else
            processor->processBlock (buffer, midi);

        allocations += count.allocations();
    }

    EXPECT_EQ (allocations, 0);
}

// A NaN in every other block, in a block longer than prepared: each one
// silences the rest of its block and restarts the processor, mid-block and at
// a chunk boundary, while the display takes every block.
TEST (RealtimeSafetyBadInput, RecoveringFromNaNNeverAllocates)
{
    for (const auto form : WidenerForms::kAll)
    {
        if (! WidenerForms::runsHere (form))
            continue;

        TheKestrovaAudioProcessor processor;
        processor.widestWidenerForm = form;
        processor.prepareToPlay (kSampleRate, kPreparedMaximum);
        enableSpectrumTap (processor);

        juce::MidiBuffer midi;
        long allocations = 0;

        for (int block = 0; block < kBlocks; ++block)
        {
            auto buffer = makeNoise (2, 2 * kPreparedMaximum + 17, block);

            if (block % 2 == 0)
                buffer.setSample (block % 4 == 0 ? 0 : 1, block % 4 == 0 ? 100 : kPreparedMaximum, std::nanf (""));

            AllocationCounter::ScopedCount count;
            processor.processBlock (buffer, midi);
            allocations += count.allocations();
        }

        EXPECT_EQ (allocations, 0) << WidenerForms::nameOf (form);
    }
}

INSTANTIATE_TEST_SUITE_P (ScenariosAndForms,
    RealtimeSafety,
    testing::Combine (testing::ValuesIn (scenarios()), testing::ValuesIn (WidenerForms::kAll)),
    [] (const auto& info)
    { return std::string (std::get<0> (info.param).name) + "_" + WidenerForms::nameOf (std::get<1> (info.param)); });
