/*
 * Turns a RenderSummary into the multi-line report kestrova-render prints. It has a header block,
 * optional preset, parameter and snapshot lines, a table of levels per channel, and a closing
 * warning when any output sample is not finite.
 */
#include "tools/RenderSummary.h"

namespace
{
// Below this a level is shown as silence rather than a meaningless large negative number.
constexpr float kSilenceDecibels = -150.0f;

juce::String decibels (float gain)
{
    // A gain of 0.5 gives about -6.02 dBFS; levels at or below -150 dB get toString's
    // minus-infinity text instead of a number.
    return juce::Decibels::toString (juce::Decibels::gainToDecibels (gain, kSilenceDecibels), 2, kSilenceDecibels, false)
           + " dBFS";
}

juce::String channelName (int channel, int numChannels)
{
    if (numChannels == 1)
        return "M";

    // The channel count comes from the input levels; with two channels, 0 is L and 1 is R.
    return channel == 0 ? "L" : "R";
}
} // namespace

juce::String RenderSummary::toText() const
{
    juce::String text;
    text << "Rendered " << source << " -> " << destination << "\n";
    text << "Sample rate:  " << juce::String (sampleRate) << " Hz\n";
    text << "Blocks:       " << numBlocks << " of up to " << blockSize << " samples (" << numSamples << " samples)\n";
    text << "Correlation:  " << juce::String (outputCorrelation, 4) << " (last published)\n";

    if (preset.isNotEmpty())
        text << "Preset:       " << preset << "\n";

    for (const auto& value : parameterValues)
        text << "Parameter:    " << value << "\n";

    if (snapshot.isNotEmpty())
        text << "Snapshot:     " << snapshot << "\n";

    text << "Channel  In peak         In RMS          Out peak        Out RMS\n";

    // Rows stop at the shorter of the two level lists.
    for (size_t i = 0; i < inputLevels.size() && i < outputLevels.size(); ++i)
    {
        text << channelName ((int) i, (int) inputLevels.size()).paddedRight (' ', 9);

        for (const auto& levels : { inputLevels[i], outputLevels[i] })
            for (const auto level : { levels.peak, levels.rms })
                text << (levels.nonFinite > 0 ? juce::String ("non-finite") : decibels (level)).paddedRight (' ', 16);

        // Drops the padding after the last column.
        text = text.trimEnd() + "\n";
    }

    juce::int64 outputNonFinite = 0;

    for (const auto& levels : outputLevels)
        outputNonFinite += levels.nonFinite;

    if (outputNonFinite > 0)
        text << "Warning:      the output holds " << outputNonFinite << (outputNonFinite == 1 ? " sample that is" : " samples that are")
             << " NaN or infinite\n";

    return text;
}
