/*
 * Builds the list of files that one render reads and writes, then checks, opens and commits the
 * outputs. Inputs are kept only as identities for the clash check. Each output pairs its identity
 * with the Destination that writes it. The audio output is added first, and audio() relies on this
 * when it takes the front of the list. commit() completes every output before any is moved, and
 * the moves run between InterruptCleanup's beginCommit and endCommit.
 */
#include "tools/OutputSet.h"

#include "tools/InterruptCleanup.h"

#include <unistd.h>

namespace
{
// The file an input names, if there is one: standard input ("-") counts when it is a file.
std::optional<Destination::Identity> inputIdentity (const std::string& name)
{
    struct stat info;
    // stat follows links, so a name reached through a link compares equal to its target. Standard
    // input is compared only when it is a regular file: a pipe or terminal on it gives no identity
    // and so clashes with nothing.
    const auto found = name == "-" ? fstat (STDIN_FILENO, &info) == 0 && S_ISREG (info.st_mode) : stat (name.c_str(), &info) == 0;

    if (! found)
        return std::nullopt;

    // The character-device flag lets findClash allow several names to share such a device.
    return Destination::Identity { info.st_dev, info.st_ino, {}, S_ISCHR (info.st_mode) };
}
} // namespace

OutputSet::OutputSet (const RenderOptions& options)
{
    // The demo signal reads no file, so there is no input to protect.
    if (! options.rendersDemo())
        inputs.push_back ({ "--in", inputIdentity (options.inputName), false });

    // The state input is marked as holding state, which lets --state-out name that same file.
    if (! options.stateInName.empty())
        inputs.push_back ({ "--state-in", inputIdentity (options.stateInName), true });

    const auto addOutput = [this] (const char* option, const std::string& name, const char* what, bool holdsState)
    {
        auto destination = std::make_unique<Destination> (name, what);
        const Named named { option, destination->identity(), holdsState };
        outputs.push_back ({ named, std::move (destination) });
    };

    // Added first, so outputs.front() is always the audio.
    addOutput ("--out", options.outputName, "output file", false);

    if (! options.snapshotName.empty())
        addOutput ("--snapshot", options.snapshotName, "snapshot file", false);

    if (! options.stateOutName.empty())
        addOutput ("--state-out", options.stateOutName, "state file", true);
}

juce::String OutputSet::findProblem() const
{
    // Outputs are checked in list order, so a problem with the audio is reported before problems
    // with the picture or the state.
    for (const auto& output : outputs)
        if (const auto problem = output.destination->problem(); problem.isNotEmpty())
            return problem;

    return {};
}

juce::String OutputSet::findClash() const
{
    for (size_t i = 0; i < outputs.size(); ++i)
    {
        const auto& output = outputs[i].named;
        const auto sameFile = [&] (const Named& other, const char* because)
        {
            return juce::String (output.option) + " and " + other.option + " name the same file: " + outputs[i].destination->getDescription()
                   + " (" + because + ")";
        };
        // An output without an identity clashes with nothing. Equal identities on a character
        // device are let through, e.g. --out and --snapshot both naming /dev/null.
        const auto clashesWith = [&] (const Named& other)
        { return output.identity.has_value() && other.identity == output.identity && ! output.identity->characterDevice; };

        // Only the pairing where both the input and the output hold state passes; every other
        // match with an input is a clash.
        for (const auto& input : inputs)
            if (! (output.holdsState && input.holdsState) && clashesWith (input))
                return sameFile (input, "an output never replaces an input");

        // j starts after i, so each pair of outputs is compared once.
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (clashesWith (outputs[j].named))
                return sameFile (outputs[j].named, "each output needs a file of its own");
    }

    return {};
}

juce::String OutputSet::open()
{
    // canSeek() sorts each output into exactly one of the two passes, so no output is opened
    // twice.
    for (const auto opensFiles : { true, false })
        for (auto& output : outputs)
            if (output.destination->canSeek() == opensFiles)
                if (const auto error = output.destination->open(); error.isNotEmpty())
                    return error;

    return {};
}

juce::String OutputSet::commit()
{
    // A failed completion returns before beginCommit, so nothing has been moved yet.
    for (auto& output : outputs)
        if (const auto error = output.destination->complete(); error.isNotEmpty())
            return error;

    // When beginCommit returns false, the method waits in awaitTheEnd before reaching the moves.
    if (! InterruptCleanup::beginCommit())
        InterruptCleanup::awaitTheEnd();

    for (auto& output : outputs)
    {
        // endCommit is called on the failing path as well. Outputs committed before the failing
        // one stay committed.
        if (const auto error = output.destination->commit(); error.isNotEmpty())
        {
            InterruptCleanup::endCommit();
            return error;
        }
    }

    InterruptCleanup::endCommit();
    return {};
}

Destination* OutputSet::find (const char* option) const
{
    // Options are matched as text, so the literals passed by snapshot() and state() must match
    // those given to addOutput. Returns null when that output was not asked for.
    for (const auto& output : outputs)
        if (juce::String (output.named.option) == option)
            return output.destination.get();

    return nullptr;
}
