/*
 * Checks host bypass per plug-in wrapper. Only the LV2 client gets no bypass parameter from
 * getBypassParameter; its host bypasses by calling processBlockBypassed instead. The second test
 * runs an LV2 processor and a plain reference side by side, switching the host's bypass and the
 * Bypass parameter in scripted states, and requires bit-identical blocks, equal correlation and
 * identical spectrum-tap contents.
 */
#include "ProcessorTestSupport.h"

#include "engine/KestrovaParameters.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ProcessorTestSupport;

TEST (HostBypass, OnlyTheLv2ClientFindsNoBypassParameter)
{
    using Processor = juce::AudioProcessor;
    const std::pair<Processor::WrapperType, bool> cases[] = {
        { Processor::wrapperType_Undefined, true },
        { Processor::wrapperType_VST3, true },
        { Processor::wrapperType_AudioUnit, true },
        { Processor::wrapperType_Standalone, true },
        { Processor::wrapperType_LV2, false },
    };

    for (const auto& [wrapperType, reportsParameter] : cases)
    {
        // makeProcessorFor builds a processor with the given wrapper type; the assertion confirms
        // that before the bypass parameter is judged.
        const auto processor = makeProcessorFor (wrapperType);
        SCOPED_TRACE (processor->getWrapperTypeDescription (wrapperType));
        ASSERT_EQ (processor->wrapperType, wrapperType);

        // Every wrapper but LV2 must report the Bypass parameter from the tree; LV2 must report
        // null.
        auto* expected = reportsParameter ? processor->parameterTree.getParameter (KestrovaParameters::ID::bypass) : nullptr;
        EXPECT_EQ (processor->getBypassParameter(), expected);
    }
}

// The LV2 client calls processBlockBypassed for every block its host bypasses and leaves
// the Bypass parameter alone. Whichever of the two asks for it, the processor must do
// exactly what the Bypass parameter alone does when it is on while either is: the same
// crossfade, the same input for the display and the same correlation for the meter.
TEST (HostBypass, EitherBypassActsAsTheBypassParameterAlone)
{
    constexpr double kSampleRate = 48000.0;
    // 60 blocks of 100 frames are 6000 frames, 0.125 s at 48 kHz.
    constexpr int kBlockSize = 100; // a 720-sample ramp spans several blocks
    constexpr int kBlocks = 60;

    // Each state holds from its block until the next state's block.
    struct State
    {
        int fromBlock;
        // hostBypasses chooses processBlockBypassed for the LV2 processor; bypassParameter is the
        // user's Bypass parameter.
        bool hostBypasses, bypassParameter;
    };

    struct Case
    {
        const char* name;
        std::vector<State> states;
    };

    // Each case starts with a state at block 0. In the last two the host bypass lasts 300 and 100
    // frames, less than the 720-sample ramp.
    const Case cases[] = {
        { "host bypass alone", { { 0, false, false }, { 5, true, false }, { 30, false, false } } },
        { "from the first block", { { 0, true, false }, { 40, false, false } } },
        { "parameter while the host bypasses", { { 0, false, false }, { 5, true, false }, { 12, true, true }, { 20, true, false }, { 30, false, false } } },
        { "host lets go while the parameter holds", { { 0, false, false }, { 5, true, false }, { 12, true, true }, { 20, false, true }, { 35, false, false } } },
        { "parameter lets go while the host holds", { { 0, false, true }, { 10, true, true }, { 20, true, false }, { 30, false, false } } },
        { "host back during the ramp", { { 0, false, false }, { 5, true, false }, { 8, false, false } } },
        { "host bypass for one block", { { 0, false, false }, { 5, true, false }, { 6, false, false } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto lv2 = makeProcessorFor (juce::AudioProcessor::wrapperType_LV2);
        TheKestrovaAudioProcessor reference;

        // Both processors get the same settings, prepare and spectrum tap, so any difference can
        // come only from how bypass is asked for.
        for (auto* processor : { lv2.get(), &reference })
        {
            setParameter (*processor, "widthLow", 20.0f);
            setParameter (*processor, "widthHigh", 250.0f);
            setParameter (*processor, "integrity", 100.0f);
            processor->prepareToPlay (kSampleRate, kBlockSize);
            enableSpectrumTap (*processor);
        }

        auto fromLv2 = makeNoise (2, kBlocks * kBlockSize, 31);
        auto fromReference = fromLv2;
        juce::MidiBuffer midi;
        size_t next = 0;
        // All false, but immediately replaced, since every case's first state starts at block 0.
        State state {};

        for (int block = 0; block < kBlocks; ++block)
        {
            // States are listed in block order, so one comparison per block is enough to step
            // through them.
            if (next < c.states.size() && c.states[next].fromBlock == block)
                state = c.states[next++];

            // The LV2 processor sees only the user's parameter; the reference gets the OR of both
            // requests, the behaviour the LV2 path must reproduce.
            setParameter (*lv2, "bypass", state.bypassParameter ? 1.0f : 0.0f);
            setParameter (reference, "bypass", state.hostBypasses || state.bypassParameter ? 1.0f : 0.0f);

            juce::AudioBuffer<float> lv2Block (fromLv2.getArrayOfWritePointers(), 2, block * kBlockSize, kBlockSize);
            juce::AudioBuffer<float> referenceBlock (fromReference.getArrayOfWritePointers(), 2, block * kBlockSize, kBlockSize);

            if (state.hostBypasses)
                lv2->processBlockBypassed (lv2Block, midi);
            else
                lv2->processBlock (lv2Block, midi);

            reference.processBlock (referenceBlock, midi);

            // Stops the case at the first block that differs and names it.
            ASSERT_TRUE (bitIdentical (lv2Block, referenceBlock)) << "block " << block;
            ASSERT_EQ (lv2->outputCorrelation.load(), reference.outputCorrelation.load()) << "block " << block;
        }

        // The parameter stays as the user left it: the host's bypass never touched it.
        EXPECT_EQ (parameterValue (*lv2, "bypass"), state.bypassParameter ? 1.0f : 0.0f);

        const auto& tap = lv2->spectrumTap;
        // writeCount must equal all 6000 frames, so bypassed blocks still feed the display; the
        // memcmp calls then compare both channels frame for frame.
        const auto frames = (size_t) tap.writeCount.load();
        ASSERT_EQ (frames, (size_t) (kBlocks * kBlockSize));
        EXPECT_EQ (frames, (size_t) reference.spectrumTap.writeCount.load());
        EXPECT_EQ (std::memcmp (tap.bufferLeft.get(), reference.spectrumTap.bufferLeft.get(), frames * sizeof (float)), 0);
        EXPECT_EQ (std::memcmp (tap.bufferRight.get(), reference.spectrumTap.bufferRight.get(), frames * sizeof (float)), 0);
    }
}
