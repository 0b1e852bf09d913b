#include "tools/DemoSignal.h"
#include "tools/OfflineRenderer.h"
#include "tools/RenderOptionParser.h"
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
    WavFile::Audio input;
    juce::StringArray inputWarnings;

    if (options.rendersDemo())
    {
        input.sampleRate = DemoSignal::kSampleRate;
        input.samples = DemoSignal::generate (input.sampleRate);
    }
    else if (const auto error = WavFile::read (options.inputFile, input, inputWarnings); error.isNotEmpty())
    {
        return fail (error, kRenderError);
    }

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
    const auto numBlocks = renderer.process (output, options.blockSize);

    if (const auto error = WavFile::writeFloat (options.outputFile, output, input.sampleRate); error.isNotEmpty())
        return fail (error, kRenderError);

    if (const auto error = SessionState::save (renderer.getProcessor(), options); error.isNotEmpty())
        return fail (error, kRenderError);

    RenderSummary summary;
    summary.source = options.rendersDemo() ? juce::String ("the demo signal") : options.inputFile.getFullPathName();
    summary.destination = options.outputFile.getFullPathName();
    summary.sampleRate = input.sampleRate;
    summary.numSamples = output.getNumSamples();
    summary.blockSize = options.blockSize;
    summary.numBlocks = numBlocks;
    summary.outputCorrelation = renderer.getOutputCorrelation();
    summary.inputLevels = RenderSummary::measure (input.samples);
    summary.outputLevels = RenderSummary::measure (output);

    summary.preset = SessionState::presetDisplayName (renderer.getProcessor());

    for (const auto& setting : options.parameterSettings)
        summary.parameterValues.add (setting.describeCurrentValue (renderer.getProcessor()));

    std::cout << summary.toText();
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::CharPointer_UTF8 (argv[i]));

    const auto parsed = RenderOptionParser::parse (arguments);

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
