#include "tools/EditorSnapshot.h"
#include "tools/InterruptCleanup.h"
#include "tools/OfflineRenderer.h"
#include "tools/PacedRender.h"
#include "tools/OutputSet.h"
#include "tools/RenderInput.h"
#include "tools/RenderOptionParser.h"
#include "tools/RenderSummary.h"
#include "tools/SessionState.h"
#include "tools/StreamedRender.h"
#include "tools/WavWriter.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
constexpr int kUsageError = 2;
constexpr int kRenderError = 1;

int fail (const juce::String& message, int exitCode)
{
    std::cerr << "kestrova-render: error: " << message << std::endl;
    return exitCode;
}

void warn (const juce::StringArray& warnings)
{
    for (const auto& warning : warnings)
        std::cerr << "kestrova-render: warning: " << warning << std::endl;
}

// Completes the picture and the state, then moves every output into place together.
// Returns an error text, empty on success.
juce::String completeOutputs (OutputSet& outputs, WavWriter& writer, const juce::Image& picture, juce::AudioProcessor& processor)
{
    auto error = writer.finish();

    if (error.isEmpty() && outputs.snapshot() != nullptr)
        error = EditorSnapshot::writePng (*outputs.snapshot(), picture);

    if (error.isEmpty() && outputs.state() != nullptr)
        error = SessionState::save (processor, *outputs.state());

    return error.isEmpty() ? outputs.commit() : error;
}

int render (const RenderOptions& options)
{
    // Every output is opened before the input is read, so that nothing is processed for a
    // render that could not be kept.
    OutputSet outputs (options);

    if (const auto error = outputs.findProblem(); error.isNotEmpty())
        return fail (error, kRenderError);

    if (const auto error = outputs.findClash(); error.isNotEmpty())
        return fail (error, kUsageError);

    if (const auto error = outputs.open(); error.isNotEmpty())
        return fail (error, kRenderError);

    RenderInput input;

    if (const auto error = input.open (options); error.isNotEmpty())
        return fail (error, kRenderError);

    warn (input.getWarnings());

    const auto numChannels = input.getNumChannels();
    const auto sampleRate = input.getSampleRate();
    OfflineRenderer renderer;

    if (const auto error = renderer.prepare (numChannels, sampleRate, options.preparedBlockSize()); error.isNotEmpty())
        return fail (error, kRenderError);

    // A project's state arrives once the plug-in is up, as with an LV2 host, whose
    // instance is prepared when it is created.
    juce::StringArray stateWarnings;

    if (const auto error = SessionState::open (renderer.getProcessor(), options, stateWarnings); error.isNotEmpty())
        return fail (error, kRenderError);

    warn (stateWarnings);

    // Like host automation arriving before the first block: the processor is already
    // prepared, so its ramps carry it from the defaults to these values.
    ParameterSetting::applyAll (renderer.getProcessor(), options.parameterSettings);

    // The header goes out first, with the sizes that the input's header promises.
    WavWriter writer (outputs.audio(), numChannels, sampleRate, input.getExpectedFrames());

    if (const auto error = writer.start(); error.isNotEmpty())
        return fail (error, kRenderError);

    StreamedRender render (
        renderer,
        numChannels,
        options.blockSize,
        [&input] (juce::AudioBuffer<float>& buffer, int startFrame, int numFrames)
        { return input.read (buffer, startFrame, numFrames); },
        [&writer] (const juce::AudioBuffer<float>& block, int numFrames)
        { return writer.write (block, 0, numFrames); });

    juce::Image picture;

    if (options.takesSnapshot())
    {
        // The window is opened on the prepared and set-up processor, as a user opens the
        // view of a plug-in in a loaded project, and closed before the processor goes.
        EditorSnapshot snapshot;

        if (const auto error = snapshot.open (renderer.getProcessor(), options.snapshotScale.value_or (1.0)); error.isNotEmpty())
            return fail (error, kRenderError);

        PacedRender (renderer, render, input.getExpectedFrames()).run();
        picture = snapshot.capture();
    }
    else
    {
        while (render.processNextBlock())
        {
        }
    }

    if (render.getError().isNotEmpty())
        return fail (render.getError(), kRenderError);

    // What only the whole input tells: how much of it a stream held, and where it was not
    // audio at all.
    auto endWarnings = input.getEndWarnings();

    if (const auto& nonFinite = render.getInputLevels().getNonFinite(); nonFinite.total > 0)
        endWarnings.add (input.getName() + ": " + nonFinite.describe());

    warn (endWarnings);

    if (const auto error = completeOutputs (outputs, writer, picture, renderer.getProcessor()); error.isNotEmpty())
        return fail (error, kRenderError);

    RenderSummary summary;
    summary.source = input.getName();
    summary.destination = outputs.audio().getDescription();
    summary.sampleRate = sampleRate;
    summary.numSamples = render.getFramesProcessed();
    summary.blockSize = options.blockSize;
    summary.numBlocks = render.getNumBlocks();
    summary.outputCorrelation = renderer.getOutputCorrelation();
    summary.inputLevels = render.getInputLevels().getLevels();
    summary.outputLevels = render.getOutputLevels().getLevels();

    summary.preset = SessionState::presetDisplayName (renderer.getProcessor());

    if (options.takesSnapshot())
        summary.snapshot = outputs.snapshot()->getDescription() + " (" + juce::String (picture.getWidth()) + " x "
                           + juce::String (picture.getHeight()) + " pixels)";

    for (const auto& setting : options.parameterSettings)
        summary.parameterValues.add (setting.describeCurrentValue (renderer.getProcessor()));

    // The audio may be in standard output, where the summary must not follow it.
    (outputs.audio().isStandardOutput() ? std::cerr : std::cout) << summary.toText();
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    const auto parsed = RenderOptionParser::parse ({ argv + 1, argv + argc });

    if (parsed.error.isNotEmpty())
        return fail (parsed.error, kUsageError);

    warn (parsed.warnings);

    if (parsed.options.showHelp)
    {
        std::cout << RenderOptionParser::usage();
        return 0;
    }

    InterruptCleanup::install();

    // The processor's parameter tree runs timers, which need the message manager.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return render (parsed.options);
}
