#pragma once

#include "tools/Descriptor.h"

#include <string>
#include <sys/stat.h>

// What the name of an output leads to, found as the system finds it: the name is handed to
// the system as given (no "~" expansion, "link/.." is the folder above the link's target),
// symbolic links are followed one by one to the file that would receive the result, and a
// trailing slash asks for a folder. Nothing is opened for writing and nothing is made: the
// folder and the file are opened as paths only, so that what is decided here is decided on
// the very objects that are written later, whatever happens to their names meanwhile.
struct OutputTarget
{
    enum class Kind
    {
        stream, // a descriptor already open: "-", /dev/stdout, /dev/fd/N
        existing, // a file of any kind, no link
        absent, // no file by that name yet
        refused,
    };

    Kind kind = Kind::refused;
    int stream = -1; // stream: the open descriptor, which stays open
    Descriptor folder; // existing, absent: the folder holding the file
    std::string leaf; // existing, absent: its name in that folder
    Descriptor file; // existing: the file
    struct stat info
    {
    }; // stream, existing: what the system says of it
    juce::String problem; // refused: the reason

    static OutputTarget resolve (const std::string& name);

    // A name as messages show it: as given, "-" as standard output.
    static juce::String describe (const std::string& name);
};
