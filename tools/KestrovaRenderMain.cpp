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
#include "tools/WavReader.h"
#include "tools/WavWriter.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <limits>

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

// Reads every frame the reader delivers into one buffer, made as large as the header says
// and doubled where it says nothing or too little.
juce::String readWholeInput (WavReader& reader, juce::AudioBuffer<float>& samples)
{
    constexpr int kLargestBuffer = std::numeric_limits<int>::max();
    // Where the header does not say, room for this many frames is made first.
    constexpr int kFirstRoom = 1 << 16;
    // A stream's header may declare more than it holds: past what a buffer holds, the
    // buffer grows as the frames arrive.
    const auto declared = reader.getExpectedFrames().value_or (-1);
    const auto expected = declared <= kLargestBuffer ? declared : -1; // -1: unknown
    const auto tooLong = "input file is too long: " + reader.getName();

    samples.setSize (reader.getNumChannels(), expected >= 0 ? (int) expected : kFirstRoom);
    int total = 0;

    while (expected < 0 || total < expected)
    {
        if (total == samples.getNumSamples())
        {
            if (total == kLargestBuffer)
                return tooLong;

            samples.setSize (reader.getNumChannels(), (int) juce::jmin ((juce::int64) kLargestBuffer, 2 * (juce::int64) total), true, false, true);
        }

        const auto block = reader.read (samples, total, samples.getNumSamples() - total);

        if (block.error.isNotEmpty())
            return block.error;

        if (block.numFrames == 0)
            break;

        total += block.numFrames;
    }

    samples.setSize (reader.getNumChannels(), total, true, false, true);
    return {};
}

// Writes the audio, the picture and the state to their outputs and moves them into place
// together. Returns an error text, empty on success.
juce::String writeOutputs (OutputSet& outputs, const juce::AudioBuffer<float>& audio, juce::uint32 sampleRate, const juce::Image& picture, juce::AudioProcessor& processor)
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

    juce::AudioBuffer<float> inputSamples;
    juce::uint32 sampleRate = (juce::uint32) DemoSignal::kSampleRate;
    juce::StringArray inputWarnings;
    WavReader reader;

    if (options.rendersDemo())
    {
        inputSamples = DemoSignal::generate (sampleRate);
    }
    else
    {
        const auto error = options.readsStandardInput() ? reader.openStandardInput() : reader.open (options.inputName);

        if (error.isNotEmpty())
            return fail (error, kRenderError);

        if (const auto readError = readWholeInput (reader, inputSamples); readError.isNotEmpty())
            return fail (readError, kRenderError);

        sampleRate = reader.getSampleRate();
        inputWarnings.addArray (reader.getWarnings());
        inputWarnings.addArray (reader.getEndWarnings());

        if (const auto nonFinite = NonFiniteSamples::find (inputSamples); nonFinite.total > 0)
            inputWarnings.add (reader.getName() + ": " + nonFinite.describe());
    }

    warn (inputWarnings);

    OfflineRenderer renderer;

    if (const auto error = renderer.prepare (inputSamples.getNumChannels(), sampleRate, options.preparedBlockSize());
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

    auto output = inputSamples;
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

    if (const auto error = writeOutputs (outputs, output, sampleRate, picture, renderer.getProcessor()); error.isNotEmpty())
        return fail (error, kRenderError);

    RenderSummary summary;
    summary.source = options.rendersDemo() ? juce::String ("the demo signal") : reader.getName();
    summary.destination = outputs.audio().getDescription();
    summary.sampleRate = sampleRate;
    summary.numSamples = output.getNumSamples();
    summary.blockSize = options.blockSize;
    summary.numBlocks = numBlocks;
    summary.outputCorrelation = renderer.getOutputCorrelation();
    summary.inputLevels = RenderSummary::measure (inputSamples);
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
