#pragma once

#include "tools/OutputFile.h"
#include "tools/RenderOptions.h"

#include <optional>

// The files a render writes, checked together before anything is processed: none may
// replace an input or another output, and each must be writable where it is.
class RenderOutputs
{
public:
    explicit RenderOutputs (const RenderOptions& options);

    // An output that names the same file as an input or as another output, compared as
    // files rather than as spellings. Restoring a state file and saving it again in place
    // is the one exception: it is read before it is replaced. Returns an error text.
    juce::String findClash() const;

    // Each output's own check; returns the first error text.
    juce::String check() const;

    const OutputFile audio;
    const std::optional<OutputFile> snapshot;
    const std::optional<OutputFile> state;

private:
    struct Named
    {
        const char* option;
        juce::File file;
        bool holdsState;
    };

    std::vector<Named> inputs;
    std::vector<Named> outputs;
};
