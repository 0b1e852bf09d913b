#include "tools/DemoSignal.h"
#include "tools/EditorSnapshot.h"
#include "tools/InterruptCleanup.h"
#include "tools/NonFiniteSamples.h"
#include "tools/OfflineRenderer.h"
#include "tools/PacedRender.h"
#include "tools/OutputSet.h"
#include "tools/RenderOptionParser.h"
#include "tools/RenderSummary.h"
#include "tools/SessionState.h"
#include "tools/WavFile.h"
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

// Writes the audio, the picture and the state to their outputs and moves them into place
// together. Returns an error text, empty on success.
juce::String writeOutputs (OutputSet& outputs, const juce::AudioBuffer<float>& audio, double sampleRate, const juce::Image& picture, juce::AudioProcessor& processor)
{
    WavWriter writer (outputs.audio(), audio.getNumChannels(), sampleRate, audio.getNumSamples());
    auto error = writer.start();

    if (error.isEmpty())
        error = writer.write (audio, 0, audio.getNumSamples());

    if (error.isEmpty())
        error = writer.finish();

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

    WavFile::Audio input;
    juce::StringArray inputWarnings;

    if (options.rendersDemo())
    {
        input.sampleRate = DemoSignal::kSampleRate;
        input.samples = DemoSignal::generate (input.sampleRate);
    }
    else if (const auto error = WavFile::read (RenderOptions::fileFor (options.inputName), input, inputWarnings); error.isNotEmpty())
    {
        return fail (error, kRenderError);
    }

    if (const auto nonFinite = NonFiniteSamples::find (input.samples); nonFinite.total > 0)
        inputWarnings.add (RenderOptions::fileFor (options.inputName).getFullPathName() + ": " + nonFinite.describe());

    warn (inputWarnings);

    OfflineRenderer renderer;

    if (const auto error = renderer.prepare (input.samples.getNumChannels(), input.sampleRate, options.preparedBlockSize());
        error.isNotEmpty())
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

    auto output = input.samples;
    int numBlocks = 0;
    juce::Image picture;

    if (options.takesSnapshot())
    {
        // The window is opened on the prepared and set-up processor, as a user opens the
        // view of a plug-in in a loaded project, and closed before the processor goes.
        EditorSnapshot snapshot;

        if (const auto error = snapshot.open (renderer.getProcessor(), options.snapshotScale.value_or (1.0)); error.isNotEmpty())
            return fail (error, kRenderError);

        numBlocks = PacedRender (renderer, output, options.blockSize).run();
        picture = snapshot.capture();
    }
    else
    {
        numBlocks = renderer.process (output, options.blockSize);
    }

    if (const auto error = writeOutputs (outputs, output, input.sampleRate, picture, renderer.getProcessor()); error.isNotEmpty())
        return fail (error, kRenderError);

    RenderSummary summary;
    summary.source = options.rendersDemo() ? juce::String ("the demo signal") : RenderOptions::fileFor (options.inputName).getFullPathName();
    summary.destination = outputs.audio().getDescription();
    summary.sampleRate = input.sampleRate;
    summary.numSamples = output.getNumSamples();
    summary.blockSize = options.blockSize;
    summary.numBlocks = numBlocks;
    summary.outputCorrelation = renderer.getOutputCorrelation();
    summary.inputLevels = RenderSummary::measure (input.samples);
    summary.outputLevels = RenderSummary::measure (output);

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
