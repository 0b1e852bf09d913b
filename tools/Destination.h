#pragma once

#include "tools/OutputTarget.h"
#include "tools/Replacement.h"

#include <optional>

// One output of kestrova-render (the audio, the picture or the state), from its name to its
// content in place. The name is resolved once, when this is made (see OutputTarget), and
// what it leads to decides how the content goes there:
// - a stream already open ("-", /dev/stdout, /dev/fd/N) is written into as it stands, never
//   reopened, so that an appending redirection keeps what it holds and a pipe gets the
//   content once;
// - a character device or a FIFO is opened for writing (no file is made or truncated) and
//   written into as the content comes; what it received cannot be taken back;
// - a regular file, or a name that leads to none, gets its content in a Replacement, which
//   commit() moves into place;
// - anything else (a folder, a socket, a block device) is refused.
class Destination
{
public:
    // Which file an output or an input is: two spellings of one file compare equal, and a
    // name that leads to no file yet is known by its folder and its name there.
    struct Identity
    {
        dev_t device = 0;
        ino_t inode = 0;
        std::string name; // empty for a file that exists
        bool characterDevice = false; // takes any number of writers: /dev/null discards them all

        bool operator== (const Identity& other) const { return device == other.device && inode == other.inode && name == other.name; }
    };

    // what: how messages name the output, e.g. "output file".
    Destination (const std::string& name, const juce::String& what);

    // The message for a name that cannot be written, found without writing or making
    // anything; empty when the output can be opened.
    juce::String problem() const;

    // Empty for a name that cannot be written.
    std::optional<Identity> identity() const;

    // Opens the output for writing: makes the temporary file of a Replacement (which shows
    // that the folder may be written), or opens a device or a FIFO (a FIFO waits for its
    // reader, as a shell's redirection does). A file that may not be written, or one that a
    // sticky folder would not let be replaced, fails here, before any work is done.
    // Returns the message, empty on success.
    juce::String open();

    // Writes all of it, or returns the message.
    juce::String write (const void* data, size_t size);

    // Whether what was written can be written over (only a temporary file can).
    bool canSeek() const;

    // Writes over what was written at the offset; for an output that can seek.
    juce::String writeAt (juce::int64 offset, const void* data, size_t size);

    // The content is all there: a file is flushed to the disk and closed, a device closed.
    juce::String complete();

    // Moves a file's content into place; nothing to do for a stream or a device.
    juce::String commit();

    // Whether the output goes into the tool's own standard output.
    bool isStandardOutput() const;

    // The name as messages show it.
    const juce::String& getDescription() const { return description; }

    // "cannot write <what>: <name> (<reason>)".
    juce::String failure (const juce::String& reason) const;

private:
    enum class Kind
    {
        stream,
        device,
        file,
        refused,
    };

    juce::String openFile();
    int descriptor() const;

    OutputTarget target;
    juce::String what;
    juce::String description;
    Kind kind = Kind::refused;
    juce::String refusal;
    Descriptor device;
    Replacement replacement;

    JUCE_DECLARE_NON_COPYABLE (Destination)
};
