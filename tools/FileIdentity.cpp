/*
 * Identifies a path by device and inode once links are followed. A missing file is identified
 * instead by its folder's identity and its final name, taken after links are followed. Two
 * identities are equal only when both are known.
 */
#include "tools/FileIdentity.h"

#include <sys/stat.h>

namespace
{
// As the system's own limit on the links followed when opening a path (SYMLOOP_MAX).
constexpr int kMostLinksFollowed = 40;

bool statFollowingLinks (const juce::File& file, struct stat& info)
{
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0;
}
} // namespace

FileIdentity FileIdentity::of (const juce::File& file)
{
    FileIdentity identity;
    struct stat info;

    if (statFollowingLinks (file, info))
    {
        identity.name.clear();
    }
    else
    {
        const auto target = followLinks (file);

        // When even the folder is missing, known stays false and the identity equals nothing.
        if (! statFollowingLinks (target.getParentDirectory(), info))
            return identity;

        identity.name = target.getFileName();
    }

    identity.known = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    return identity;
}

juce::File FileIdentity::followLinks (const juce::File& file)
{
    auto target = file;

    // Stops after 40 steps so that a cycle of links ends; the result may then still be a link.
    for (int i = 0; i < kMostLinksFollowed && target.isSymbolicLink(); ++i)
        target = target.getLinkedTarget();

    return target;
}

bool FileIdentity::operator== (const FileIdentity& other) const
{
    return known && other.known && device == other.device && inode == other.inode && name == other.name;
}
