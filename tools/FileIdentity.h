#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

// Which file a path names, by device and inode once every symbolic link is followed, so
// that two spellings of one file compare equal: a link and its target, two hard links,
// "a.wav" and "./sub/../a.wav". A path that names no file yet is known by its folder's
// identity and its own name, so that two outputs about to be made can be compared too.
class FileIdentity
{
public:
    static FileIdentity of (const juce::File& file);

    // Follows symbolic links one by one, also where the last one points nowhere yet; the
    // path itself when it is no link.
    static juce::File followLinks (const juce::File& file);

    // Unknown identities (a path whose folder does not exist) equal nothing.
    bool operator== (const FileIdentity& other) const;

private:
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    juce::String name; // empty when the file exists; else the name within the folder above
};
