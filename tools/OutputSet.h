#pragma once

#include "tools/Destination.h"
#include "tools/RenderOptions.h"

#include <memory>

// The outputs of one render (the audio, and the picture and the state if asked for), which
// replace their files together or not at all: every file's content goes to its temporary
// file, and only when all of them are complete is any moved into place. A stream or a
// device receives its content as it is written and cannot take it back.
class OutputSet
{
public:
    explicit OutputSet (const RenderOptions& options);

    // The first output whose name cannot be written, as a message; empty when none.
    juce::String findProblem() const;

    // An output that names the same file as an input or as another output, compared as
    // files rather than as spellings; a character device, which takes any number of
    // writers, is no clash. Restoring a state file and saving it again in place is allowed:
    // it is read before it is replaced. Returns the message, empty when there is no clash.
    juce::String findClash() const;

    // Opens every output, the files first, so that a FIFO waits for its reader only once
    // everything else is known to be writable. Returns the first failure's message.
    juce::String open();

    Destination& audio() { return *outputs.front().destination; }
    Destination* snapshot() { return find ("--snapshot"); }
    Destination* state() { return find ("--state-out"); }

    // Completes every output, then moves every file into place. Returns the first failure's
    // message; until every output is complete nothing replaces anything.
    juce::String commit();

private:
    // A file named on the command line, as the clash check sees it.
    struct Named
    {
        const char* option;
        std::optional<Destination::Identity> identity;
        bool holdsState;
    };

    struct Output
    {
        Named named;
        std::unique_ptr<Destination> destination;
    };

    Destination* find (const char* option) const;

    std::vector<Named> inputs;
    std::vector<Output> outputs;

    JUCE_DECLARE_NON_COPYABLE (OutputSet)
};
