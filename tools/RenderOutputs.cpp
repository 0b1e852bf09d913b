/*
 * Gathers the files a render reads and writes, as the options name them, so they can be checked
 * together before any processing. The constructor builds the three OutputFile members and two
 * lists of option-labelled files, inputs and outputs. findClash compares those lists by file
 * identity, and check runs each present output's own check.
 */
#include "tools/RenderOutputs.h"

#include "tools/FileIdentity.h"

namespace
{
// An empty name means this output was not asked for, so no OutputFile is made and the optional
// stays empty.
std::optional<OutputFile> outputIfGiven (const std::string& name, const char* what)
{
    if (name.empty())
        return std::nullopt;

    return OutputFile (RenderOptions::fileFor (name), what);
}
} // namespace

RenderOutputs::RenderOutputs (const RenderOptions& options)
    : audio (RenderOptions::fileFor (options.outputName), "output file")
    , snapshot (outputIfGiven (options.snapshotName, "snapshot file"))
    , state (outputIfGiven (options.stateOutName, "state file"))
{
    // Standard input is no file of this run's to compare by name.
    if (! options.rendersDemo() && ! options.readsStandardInput())
        inputs.push_back ({ "--in", RenderOptions::fileFor (options.inputName), false });

    if (! options.stateInName.empty())
        inputs.push_back ({ "--state-in", RenderOptions::fileFor (options.stateInName), true });

    // Outputs are listed as --out, --snapshot, --state-out, which is also the order in which their
    // clashes are found.
    outputs.push_back ({ "--out", audio.getPath(), false });

    if (snapshot.has_value())
        outputs.push_back ({ "--snapshot", snapshot->getPath(), false });

    if (state.has_value())
        outputs.push_back ({ "--state-out", state->getPath(), true });
}

juce::String RenderOutputs::findClash() const
{
    for (size_t i = 0; i < outputs.size(); ++i)
    {
        const auto identity = FileIdentity::of (outputs[i].file);
        const auto sameFile = [&] (const Named& other, const char* because)
        {
            return juce::String (outputs[i].option) + " and " + other.option + " name the same file: "
                   + outputs[i].file.getFullPathName() + " (" + because + ")";
        };

        for (const auto& input : inputs)
        {
            // Only --state-in against --state-out may share a file, since both hold state.
            const auto inPlaceStateUpdate = outputs[i].holdsState && input.holdsState;

            // An input that is not there is reported as missing when it is read.
            if (! inPlaceStateUpdate && input.file.exists() && FileIdentity::of (input.file) == identity)
                return sameFile (input, "an output never replaces an input");
        }

        // Starting j after i compares each pair of outputs once; with three outputs that is (0,1),
        // (0,2) and (1,2).
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (FileIdentity::of (outputs[j].file) == identity)
                return sameFile (outputs[j], "each output needs a file of its own");
    }

    return {};
}

juce::String RenderOutputs::check() const
{
    // Absent outputs become null entries that are skipped, and the first error in the order audio,
    // snapshot, state is returned.
    for (const auto* output : { &audio, snapshot ? &*snapshot : nullptr, state ? &*state : nullptr })
        if (output != nullptr)
            if (const auto error = output->check(); error.isNotEmpty())
                return error;

    return {};
}
