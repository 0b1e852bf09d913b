/*
 * Checks how the widener's processing form is chosen. `StereoWidener::choose` narrows the wanted
 * form to what the CPU can run, and the AVX2 check agrees with JUCE's. The processor picks its
 * form only in `prepareToPlay`, capped by its `widestWidenerForm` hook.
 */
#include "ProcessorTestSupport.h"

#include "engine/FourLaneKernel.h"
#include "engine/TwoLaneMath.h"
#include "support/WidenerForms.h"

#include <gtest/gtest.h>

using KestrovaDSP::StereoWidener;
using Form = StereoWidener::Form;

struct ChoiceCase
{
    Form widestWanted;
    bool cpuHasAvx2;
    Form expected;
};

TEST (WidenerForm, TheWidestFormTheCpuRunsIsChosenUpToTheWantedOne)
{
    // Skips unless both the two-lane and the four-lane forms are compiled in.
    if (! (KESTROVA_HAS_SSE2 && KESTROVA_HAS_FOUR_LANE))
        GTEST_SKIP() << "this build lacks a vector form";

    // Each row gives the widest form wanted, whether the CPU has AVX2, and the form expected.
    const ChoiceCase cases[] = {
        { Form::fourLane, true, Form::fourLane },
        { Form::fourLane, false, Form::twoLane }, // a CPU without AVX2 falls back
        { Form::twoLane, true, Form::twoLane },
        { Form::twoLane, false, Form::twoLane },
        { Form::perSample, true, Form::perSample },
        { Form::perSample, false, Form::perSample },
    };

    for (const auto& c : cases)
        EXPECT_EQ (StereoWidener::choose (c.widestWanted, c.cpuHasAvx2), c.expected)
            << WidenerForms::nameOf (c.widestWanted) << (c.cpuHasAvx2 ? " with" : " without") << " AVX2";
}

TEST (WidenerForm, AvxDetectionAgreesWithTheSystemsCpuFlags)
{
    if (! KESTROVA_HAS_FOUR_LANE)
        GTEST_SKIP() << "this build has no four-lane form";

    EXPECT_EQ (StereoWidener::cpuHasAvx2(), juce::SystemStats::hasAVX2());
}

// The processor takes the widest form at prepareToPlay, narrowed only by the
// test hook, and keeps it until the next prepareToPlay.
TEST (WidenerForm, PrepareToPlayChoosesTheFormOnce)
{
    // The widest form is worked out independently, from JUCE's AVX2 check and the build flags.
    const auto widestHere = juce::SystemStats::hasAVX2() && KESTROVA_HAS_FOUR_LANE ? Form::fourLane
                                                                                   : (KESTROVA_HAS_SSE2 ? Form::twoLane : Form::perSample);

    TheKestrovaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.widenerForm, widestHere);

    // Changing the hook without preparing again must not change the form used for processing.
    processor.widestWidenerForm = Form::perSample;
    auto buffer = ProcessorTestSupport::makeNoise (2, 512, 1);
    ProcessorTestSupport::processInBlocks (processor, buffer, 512);
    EXPECT_EQ (processor.widenerForm, widestHere) << "never chosen per block";

    for (const auto form : WidenerForms::kAll)
    {
        processor.widestWidenerForm = form;
        processor.prepareToPlay (48000.0, 512);
        // `std::min` relies on the forms being ordered from narrowest to widest.
        EXPECT_EQ (processor.widenerForm, std::min (form, widestHere)) << WidenerForms::nameOf (form);
    }
}
