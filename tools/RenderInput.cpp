/*
 * Supplies a render's audio either from a WAV reader or from a demo buffer generated once at the
 * demo sample rate. Every getter switches on fromFile, which only open sets. Before open, or after
 * opening the demo, the getters answer for the demo buffer.
 */
#include "tools/RenderInput.h"

#include "tools/DemoSignal.h"

juce::String RenderInput::open (const RenderOptions& options)
{
    if (options.rendersDemo())
    {
        demo = DemoSignal::generate (DemoSignal::kSampleRate);
        return {};
    }

    // This is set before the reader is tried, so after a failed open the getters still answer from
    // the reader.
    fromFile = true;
    return options.readsStandardInput() ? reader.openStandardInput() : reader.open (options.inputName);
}

int RenderInput::getNumChannels() const
{
    return fromFile ? reader.getNumChannels() : demo.getNumChannels();
}

juce::uint32 RenderInput::getSampleRate() const
{
    return fromFile ? reader.getSampleRate() : (juce::uint32) DemoSignal::kSampleRate;
}

std::optional<juce::int64> RenderInput::getExpectedFrames() const
{
    return fromFile ? reader.getExpectedFrames() : std::optional<juce::int64> (demo.getNumSamples());
}

juce::String RenderInput::getName() const
{
    return fromFile ? reader.getName() : juce::String ("the demo signal");
}

juce::StringArray RenderInput::getWarnings() const
{
    return fromFile ? reader.getWarnings() : juce::StringArray();
}

juce::StringArray RenderInput::getEndWarnings() const
{
    return fromFile ? reader.getEndWarnings() : juce::StringArray();
}

StreamedRender::Pulled RenderInput::read (juce::AudioBuffer<float>& buffer, int startFrame, int numFrames)
{
    if (fromFile)
    {
        const auto block = reader.read (buffer, startFrame, numFrames);
        return { block.numFrames, block.error };
    }

    // The read is clamped to what remains of the demo; once demoFrame reaches its length, every
    // read returns 0 frames.
    const auto count = juce::jmin (numFrames, demo.getNumSamples() - demoFrame);

    // The buffer needs at least the demo's channel count, and room for startFrame + count frames.
    for (int channel = 0; channel < demo.getNumChannels(); ++channel)
        buffer.copyFrom (channel, startFrame, demo, channel, demoFrame, count);

    demoFrame += count;
    return { count, {} };
}
