#pragma once

#include "tools/Descriptor.h"

#include <string>
#include <sys/stat.h>

// The new content of a file, written to a temporary file beside it and moved over it with
// one rename once it is complete, so that until then the file stays as it was. The
// temporary file is removed when this goes without having been moved into place, and by
// InterruptCleanup when a signal ends the tool first.
class Replacement
{
public:
    Replacement() = default;
    ~Replacement();

    // Makes the temporary file in the folder (a descriptor that stays open as long as this
    // lives), to replace `leaf` there. A file that is replaced passes its permissions on,
    // without the set-user-ID and set-group-ID bits, and its owner and group where the user
    // may set them; a new file gets the permissions the user's umask gives it. Returns the
    // system's reason when it cannot be made.
    juce::String create (int folderDescriptor, const std::string& leafToReplace, const struct stat* replaced);

    int descriptor() const { return file.get(); }

    // Flushes the content to the disk and closes the temporary file; returns the reason when
    // either fails.
    juce::String complete();

    // Renames the temporary file over the file it replaces; returns the reason on failure.
    juce::String moveIntoPlace();

private:
    void remove();

    int folder = -1;
    std::string leaf;
    std::string temporaryName;
    Descriptor file;
    int cleanupSlot = -1;

    JUCE_DECLARE_NON_COPYABLE (Replacement)
};
