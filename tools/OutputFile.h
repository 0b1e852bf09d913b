#pragma once

#include <juce_core/juce_core.h>

// A file that kestrova-render writes, handled as a user's file deserves. A regular file, or
// a path that names none yet, is replaced only by a complete copy: the new content goes to
// a temporary file beside it, which is moved over it once written, flushed and closed
// without error, so that until then the previous file stays as it was. A symbolic link
// leads to the file it points to, which receives the result, and stays a link. A character
// device or a FIFO is written into, never replaced, so that /dev/null discards the output
// for any user. Anything else (a folder, a socket, a block device) is refused.
class OutputFile
{
public:
    // what: how messages name the file, e.g. "output file".
    OutputFile (const juce::File& path, const juce::String& what);

    const juce::File& getPath() const { return path; }

    // Whether the file could be written now, asked before any work is done so that a bad
    // path fails early. Returns an error text with the path and the reason, empty if so.
    juce::String check() const;

    // Returns an error text with the path and the reason, empty once the content is in place.
    juce::String write (const juce::MemoryBlock& content) const;

private:
    juce::String failure (const juce::String& reason) const;

    juce::File path;
    juce::String what;
};
