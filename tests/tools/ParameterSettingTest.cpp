/*
 * Checks ParameterSetting::applyAll against a real TheKestrovaAudioProcessor. Each case builds a
 * fresh processor with a counting listener attached, applies one setting, then reads back the
 * stored value and counts the change callbacks. A second test applies three settings at once and
 * checks the text each setting gives for the value the processor now holds.
 */
#include "tools/ParameterSetting.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Counts what a host would be told about parameter changes.
struct HostNotifications : juce::AudioProcessorListener
{
    // Only parameter-value callbacks are counted, so other processor notifications cannot change
    // the count.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    int changes = 0;
};

TEST (ParameterSetting, ReachesTheProcessorInRealUnitsThroughTheHostPath)
{
    struct Case
    {
        const char* id;
        float given;
        float expected; // after the parameter's own snapping to its interval
    };

    const Case cases[] {
        { "widthLow", 0.0f, 0.0f },
        { "widthMid", 200.0f, 200.0f },
        { "widthHigh", 150.0f, 150.0f },
        { "perspective", 37.5f, 37.5f },
        { "integrity", 100.0f, 100.0f },
        { "mono", 1.0f, 1.0f },
        { "bypass", 1.0f, 1.0f },
        { "crossoverLowMid", 123.4f, 123.0f },
        { "crossoverLowMid", 1000.0f, 1000.0f },
        { "crossoverMidHigh", 4567.0f, 4567.0f },
        { "crossoverMidHigh", 1000.0f, 1000.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // A new processor and listener for each case keep earlier values and counts from carrying
        // over.
        TheKestrovaAudioProcessor processor;
        HostNotifications host;
        processor.addListener (&host);

        ParameterSetting::applyAll (processor, { { c.id, c.given } });

        // The raw value is in the parameter's own units, not a normalised 0..1 value, so 4567 Hz
        // is compared as 4567.
        EXPECT_NEAR (processor.parameterTree.getRawParameterValue (c.id)->load(), c.expected, 1.0e-3f);
        // Exactly one callback shows that the value went through the notifying path once: neither
        // set silently nor sent twice.
        EXPECT_EQ (host.changes, 1);
        processor.removeListener (&host);
    }
}

TEST (ParameterSetting, DescribesTheValueTheProcessorHolds)
{
    TheKestrovaAudioProcessor processor;
    const std::vector<ParameterSetting> settings { { "widthHigh", 150.0f }, { "crossoverLowMid", 123.4f }, { "mono", 1.0f } };
    ParameterSetting::applyAll (processor, settings);

    EXPECT_EQ (settings[0].describeCurrentValue (processor), "widthHigh = 150.0 %");
    // The text shows the snapped 123 held by the processor, not the 123.4 this setting was given.
    EXPECT_EQ (settings[1].describeCurrentValue (processor), "crossoverLowMid = 123 Hz");
    EXPECT_EQ (settings[2].describeCurrentValue (processor), "mono = On");
}
} // namespace
