#include "tools/DemoSignal.h"
#include "tools/EditorSnapshot.h"
#include "tools/NonFiniteSamples.h"
#include "tools/OfflineRenderer.h"
#include "tools/PacedRender.h"
#include "tools/RenderOptionParser.h"
#include "tools/RenderOutputs.h"
#include "tools/RenderSummary.h"
#include "tools/SessionState.h"
#include "tools/WavFile.h"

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

int render (const RenderOptions& options)
{
    // Every output is checked before the input is read, so that nothing is processed, and
    // nothing written, for a render that could not be kept.
    const RenderOutputs outputs (options);

    if (const auto error = outputs.findClash(); error.isNotEmpty())
        return fail (error, kUsageError);

    if (const auto error = outputs.check(); error.isNotEmpty())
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

    if (const auto error = WavFile::writeFloat (outputs.audio, output, input.sampleRate); error.isNotEmpty())
        return fail (error, kRenderError);

    if (outputs.snapshot.has_value())
        if (const auto error = EditorSnapshot::writePng (*outputs.snapshot, picture); error.isNotEmpty())
            return fail (error, kRenderError);

    if (outputs.state.has_value())
        if (const auto error = SessionState::save (renderer.getProcessor(), *outputs.state); error.isNotEmpty())
            return fail (error, kRenderError);

    RenderSummary summary;
    summary.source = options.rendersDemo() ? juce::String ("the demo signal") : RenderOptions::fileFor (options.inputName).getFullPathName();
    summary.destination = RenderOptions::fileFor (options.outputName).getFullPathName();
    summary.sampleRate = input.sampleRate;
    summary.numSamples = output.getNumSamples();
    summary.blockSize = options.blockSize;
    summary.numBlocks = numBlocks;
    summary.outputCorrelation = renderer.getOutputCorrelation();
    summary.inputLevels = RenderSummary::measure (input.samples);
    summary.outputLevels = RenderSummary::measure (output);

    summary.preset = SessionState::presetDisplayName (renderer.getProcessor());

    if (options.takesSnapshot())
        summary.snapshot = RenderOptions::fileFor (options.snapshotName).getFullPathName() + " (" + juce::String (picture.getWidth()) + " x "
                           + juce::String (picture.getHeight()) + " pixels)";

    for (const auto& setting : options.parameterSettings)
        summary.parameterValues.add (setting.describeCurrentValue (renderer.getProcessor()));

    std::cout << summary.toText();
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

    // The processor's parameter tree runs timers, which need the message manager.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return render (parsed.options);
}
