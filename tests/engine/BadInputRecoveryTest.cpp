#include "ProcessorTestSupport.h"

#include "engine/SignalLimits.h"
#include "support/WidenerForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <tuple>

using namespace ProcessorTestSupport;
using WidenerForms::Form;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int kPreparedMaximum = 512;
constexpr int kLength = 12000;

// Where every defect starts. Its offset into the block that holds it is small
// for every block size below (52, 180 and 100 samples into blocks of 64, 512
// and 1300), so that a glide or crossfade started with that block is still
// under way when the defect arrives.
constexpr int kDefectStart = 5300;

// A glide or a Bypass switch begins with the block that holds this sample.
constexpr int kSwitchSample = kDefectStart - 100;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Finite, but beyond anything the float arithmetic of the bands survives.
constexpr float kHuge = 3.0e38f;

struct Defect
{
    const char* name;

    // Spoils the input from kDefectStart on; returns the last spoiled sample.
    std::function<int (juce::AudioBuffer<float>&)> spoil;

    // Settings from the first block, and what changes with the block that
    // holds kSwitchSample.
    std::function<void (TheKestrovaAudioProcessor&)> setUp;
    std::function<void (TheKestrovaAudioProcessor&)> atSwitch;
};

void PrintTo (const Defect& defect, std::ostream* stream) { *stream << defect.name; }

// Widened bands under Integrity: the correlation steers the side gains, so a
// meter that recovered wrongly would show in the output.
void wideUnderIntegrity (TheKestrovaAudioProcessor& processor)
{
    setWidths (processor, { 180.0f, 150.0f, 200.0f, 120.0f, 100.0f, 0.0f });
}

void nothing (TheKestrovaAudioProcessor&) {}

int oneSample (juce::AudioBuffer<float>& input, std::initializer_list<int> channels, float value)
{
    for (const int channel : channels)
        input.setSample (channel, kDefectStart, value);

    return kDefectStart;
}

int fill (juce::AudioBuffer<float>& input, int length, std::function<float (int)> valueAt)
{
    for (int i = 0; i < length; ++i)
        for (int channel = 0; channel < 2; ++channel)
            input.setSample (channel, kDefectStart + i, valueAt (i));

    return kDefectStart + length - 1;
}

int nanInLeft (juce::AudioBuffer<float>& input) { return oneSample (input, { 0 }, kNaN); }

std::vector<Defect> defects()
{
    return {
        { "nanInOneChannel", nanInLeft, wideUnderIntegrity, nothing },
        { "positiveInfinity", [] (auto& input)
            { return oneSample (input, { 1 }, kInfinity); },
            wideUnderIntegrity,
            nothing },
        { "negativeInfinityInBoth", [] (auto& input)
            { return oneSample (input, { 0, 1 }, -kInfinity); },
            wideUnderIntegrity,
            nothing },
        { "justBeyondTheLimit", [] (auto& input)
            { return oneSample (input, { 1 }, -std::nextafter (KestrovaDSP::SignalLimits::kLargestSaneSample, kInfinity)); },
            wideUnderIntegrity,
            nothing },
        { "hugeBurst", [] (auto& input)
            { return fill (input, 100, [] (int i)
                  { return i % 3 == 0 ? -kHuge : kHuge; }); },
            wideUnderIntegrity,
            nothing },
        { "wholeBlockOfNaN", [] (auto& input)
            { return fill (input, kPreparedMaximum, [] (int)
                  { return kNaN; }); },
            wideUnderIntegrity,
            nothing },
        { "nanDuringGlide", nanInLeft, wideUnderIntegrity, [] (auto& processor)
            {
                setParameter (processor, "crossoverLowMid", 90.0f);
                setParameter (processor, "crossoverMidHigh", 9000.0f);
            } },
        { "nanDuringBypassCrossfade", nanInLeft, wideUnderIntegrity, [] (auto& processor)
            { setParameter (processor, "bypass", 1.0f); } },
        { "nanWithMono", nanInLeft, [] (auto& processor)
            { setParameter (processor, "mono", 1.0f); },
            nothing },
    };
}

// A processor in the given form with the defect's settings from the start.
struct Setting
{
    const Defect& defect;
    Form form;
    int blockSize;
};

// Renders the input from `from` on in blocks of the setting's size, counted
// from sample 0, and collects every published correlation.
struct Render
{
    juce::AudioBuffer<float> output;
    std::vector<float> correlations;
};

Render render (TheKestrovaAudioProcessor& processor, const Setting& setting, const juce::AudioBuffer<float>& input, int from)
{
    Render result { input, {} };
    juce::MidiBuffer midi;

    for (int start = from; start < kLength; start += setting.blockSize)
    {
        const int length = juce::jmin (setting.blockSize, kLength - start);

        if (start <= kSwitchSample && kSwitchSample < start + length)
            setting.defect.atSwitch (processor);

        juce::AudioBuffer<float> block (result.output.getArrayOfWritePointers(), 2, start, length);
        processor.processBlock (block, midi);
        result.correlations.push_back (processor.outputCorrelation.load());
    }

    return result;
}

void prepare (TheKestrovaAudioProcessor& processor, const Setting& setting)
{
    processor.widestWidenerForm = setting.form;
    setting.defect.setUp (processor);
    processor.prepareToPlay (kSampleRate, kPreparedMaximum);
}

// A new processor with the parameters that hold at sample `from`, reset once
// an empty block has given it their targets: ramps, glides and meter settled.
Render renderFreshFrom (const Setting& setting, const juce::AudioBuffer<float>& input, int from)
{
    TheKestrovaAudioProcessor processor;
    prepare (processor, setting);

    if (from > kSwitchSample)
        setting.defect.atSwitch (processor);

    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    processor.processBlock (empty, midi);
    processor.reset();
    return render (processor, setting, input, from);
}

Render renderFromStart (const Setting& setting, const juce::AudioBuffer<float>& input)
{
    TheKestrovaAudioProcessor processor;
    prepare (processor, setting);
    return render (processor, setting, input, 0);
}

int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from, int to)
{
    for (int i = from; i < to; ++i)
        for (int channel = 0; channel < 2; ++channel)
            if (std::memcmp (a.getReadPointer (channel, i), b.getReadPointer (channel, i), sizeof (float)) != 0)
                return i;

    return -1;
}

class BadInputRecovery : public testing::TestWithParam<std::tuple<Defect, Form, int>>
{
protected:
    void SetUp() override
    {
        if (! WidenerForms::runsHere (std::get<1> (GetParam())))
            GTEST_SKIP() << "this machine does not run the " << WidenerForms::nameOf (std::get<1> (GetParam())) << " form";
    }
};
} // namespace

// Before the defect the output is the clean render's to the bit; it is finite
// throughout, with every published correlation in [-1, 1]; and from the block
// after the defect's last sample it is, to the bit, what a freshly reset
// processor with the same parameters makes of the same input.
TEST_P (BadInputRecovery, RecoversAsAFreshlyResetProcessorFromTheBlockAfterTheDefect)
{
    const auto& [defect, form, blockSize] = GetParam();
    const Setting setting { defect, form, blockSize };

    const auto input = makeNoise (2, kLength, 7, 0.4f);
    auto spoiled = input;
    const int lastBad = defect.spoil (spoiled);
    const int recovered = (lastBad / blockSize + 1) * blockSize;

    const auto clean = renderFromStart (setting, input);
    const auto fresh = renderFreshFrom (setting, input, recovered);
    const auto actual = renderFromStart (setting, spoiled);

    EXPECT_EQ (firstDifference (actual.output, clean.output, 0, kDefectStart), -1) << "before the defect";
    EXPECT_EQ (firstDifference (actual.output, fresh.output, recovered, kLength), -1) << "after the recovery";

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < kLength; ++i)
            ASSERT_TRUE (std::isfinite (actual.output.getSample (channel, i))) << "channel " << channel << ", sample " << i;

    for (size_t block = 0; block < actual.correlations.size(); ++block)
    {
        const auto c = actual.correlations[block];
        ASSERT_TRUE (std::isfinite (c) && c >= -1.0f && c <= 1.0f) << "block " << block << ": " << c;
    }

    // Not a recovery into silence.
    EXPECT_GT (actual.output.getMagnitude (recovered, kLength - recovered), 0.1f);
}

// Audio far hotter than any real signal (240 dB above the noise's level) is
// still audio: scaled by a power of two, the processing is exact, so the
// output is the ordinary one scaled alike, to the bit, with the same
// correlation; nothing is silenced or restarted.
TEST (BadInputRecoveryLimits, HotAudioIsProcessedAsAudio)
{
    const Defect none { "none", nullptr, wideUnderIntegrity, nothing };
    const auto scale = std::ldexp (1.0f, 40);
    const auto input = makeNoise (2, kLength, 7, 0.4f);
    auto hot = input;
    hot.applyGain (scale);

    for (const auto form : WidenerForms::kAll)
    {
        if (! WidenerForms::runsHere (form))
            continue;

        for (const int blockSize : { 64, 1300 })
        {
            const Setting setting { none, form, blockSize };
            auto expected = renderFromStart (setting, input);
            expected.output.applyGain (scale);
            const auto actual = renderFromStart (setting, hot);

            EXPECT_EQ (firstDifference (actual.output, expected.output, 0, kLength), -1) << WidenerForms::nameOf (form) << " in blocks of " << blockSize;
            EXPECT_EQ (actual.correlations, expected.correlations) << WidenerForms::nameOf (form) << " in blocks of " << blockSize;
        }
    }
}

// Audio up to the very limit is audio at any block size: rendered in the largest
// blocks the processor was prepared for and in blocks of 64, it comes out the
// same to the bit. The widths, at 300 % and 225 % and free of Integrity, take the
// output far beyond the limit; a square wave's steps take the filters' states
// beyond it too.
TEST (BadInputRecoveryLimits, AudioUpToTheLimitRendersAlikeAtEveryBlockSize)
{
    constexpr int kLargestBlock = 4096;
    constexpr int kSmallBlock = 64;
    using KestrovaDSP::SignalLimits::kLargestSaneSample;

    struct Signal
    {
        const char* name;
        float peak;
        bool square;
    };

    const Signal signals[] = {
        { "noise at 1e12", 1.0e12f, false },
        { "noise at 2e14", 2.0e14f, false },
        { "noise at the limit", kLargestSaneSample, false },
        { "square wave at 2e14", 2.0e14f, true },
        { "square wave at 5e14", 5.0e14f, true },
        { "square wave at the limit", kLargestSaneSample, true },
    };

    for (const auto& signal : signals)
    {
        auto input = makeNoise (2, 3 * kLargestBlock, 11, signal.peak);

        // Opposite channels, each a step of twice the peak every 300 samples.
        if (signal.square)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                const float value = (i / 300) % 2 == 0 ? signal.peak : -signal.peak;
                input.setSample (0, i, value);
                input.setSample (1, i, -value);
            }

        for (const auto form : WidenerForms::kAll)
        {
            if (! WidenerForms::runsHere (form))
                continue;

            const auto renderInBlocksOf = [&] (int blockSize)
            {
                TheKestrovaAudioProcessor processor;
                processor.widestWidenerForm = form;
                setWidths (processor, { 200.0f, 150.0f, 200.0f, 150.0f, 0.0f, 0.0f });
                processor.prepareToPlay (kSampleRate, kLargestBlock);
                auto output = input;
                processInBlocks (processor, output, blockSize);
                return output;
            };

            const auto inLargestBlocks = renderInBlocksOf (kLargestBlock);
            const auto inSmallBlocks = renderInBlocksOf (kSmallBlock);
            const auto context = std::string (signal.name) + ", " + WidenerForms::nameOf (form);

            EXPECT_EQ (firstDifference (inLargestBlocks, inSmallBlocks, 0, input.getNumSamples()), -1) << context;
            EXPECT_GT (inLargestBlocks.getMagnitude (0, input.getNumSamples()), signal.peak) << context;
        }
    }
}

// Sane input, but a host that gives no usable sample rate: the filters come out
// of their design as not a number, and the output is silence, never garbage.
TEST (BadInputRecoveryLimits, OutputThatIsNotFiniteBecomesSilence)
{
    for (const auto form : WidenerForms::kAll)
    {
        if (! WidenerForms::runsHere (form))
            continue;

        TheKestrovaAudioProcessor processor;
        processor.widestWidenerForm = form;
        processor.prepareToPlay (std::numeric_limits<double>::quiet_NaN(), kPreparedMaximum);
        auto audio = makeNoise (2, 4 * kPreparedMaximum, 7, 0.4f);
        processInBlocks (processor, audio, kPreparedMaximum);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                ASSERT_EQ (audio.getSample (channel, i), 0.0f) << WidenerForms::nameOf (form) << ", channel " << channel << ", sample " << i;

        EXPECT_EQ (processor.outputCorrelation.load(), 1.0f) << WidenerForms::nameOf (form);
    }
}

INSTANTIATE_TEST_SUITE_P (DefectsFormsAndBlockSizes,
    BadInputRecovery,
    testing::Combine (testing::ValuesIn (defects()), testing::ValuesIn (WidenerForms::kAll), testing::Values (1, 64, 512, 1300)),
    [] (const auto& info)
    {
        return std::string (std::get<0> (info.param).name) + "_" + WidenerForms::nameOf (std::get<1> (info.param)) + "_"
               + std::to_string (std::get<2> (info.param));
    });
