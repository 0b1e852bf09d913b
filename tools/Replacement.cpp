#include "tools/Replacement.h"

#include "tools/InterruptCleanup.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// ".<start of the name>_temp<8 hex digits>": hidden, recognisably a temporary file, and
// within the folder's limit on the length of a name even when the name it replaces is at
// that limit.
constexpr const char* kMarker = "_temp";
constexpr size_t kRandomDigits = 8;
// Another file may have taken a random name; a few tries find a free one.
constexpr int kMostTries = 16;

std::string temporaryNameFor (int folder, const std::string& leaf)
{
    const auto limit = fpathconf (folder, _PC_NAME_MAX);
    const auto longest = (size_t) (limit > 0 ? limit : NAME_MAX);
    auto kept = std::min (leaf.size(), longest - 1 - std::strlen (kMarker) - kRandomDigits);

    // Cut at the start of a character, not inside a multi-byte UTF-8 sequence.
    while (kept > 0 && kept < leaf.size() && (leaf[kept] & 0xc0) == 0x80)
        --kept;

    const auto random = juce::String::toHexString ((juce::uint32) juce::Random::getSystemRandom().nextInt()).paddedLeft ('0', (int) kRandomDigits);
    return "." + leaf.substr (0, kept) + kMarker + random.toStdString();
}

// The permissions a replacement takes from the file it replaces. Without the set-user-ID and
// set-group-ID bits: a program rendered over would otherwise run as its old owner, or as
// root when root rendered it. When the group could not be kept, the new group gets no more
// than everyone else had.
mode_t permissionsFrom (const struct stat& replaced, bool groupKept)
{
    auto mode = replaced.st_mode & 07777 & ~(mode_t) (S_ISUID | S_ISGID);

    if (! groupKept)
        mode &= ~(mode_t) 070 | (mode_t) ((mode & 07) << 3);

    return mode;
}

// Gives the file the old one's owner and group where the user may: only root may give a
// file away, and a user may choose only a group of their own. Returns whether the group
// is the old one's, and the reason for any other failure.
juce::String takeOwnership (int file, const struct stat& replaced, bool& groupKept)
{
    groupKept = fchown (file, replaced.st_uid, replaced.st_gid) == 0;

    if (! groupKept && errno == EPERM)
        groupKept = fchown (file, (uid_t) -1, replaced.st_gid) == 0;

    return groupKept || errno == EPERM ? juce::String() : Descriptor::lastError();
}
} // namespace

Replacement::~Replacement() { remove(); }

juce::String Replacement::create (int folderDescriptor, const std::string& leafToReplace, const struct stat* replaced)
{
    folder = folderDescriptor;
    leaf = leafToReplace;

    for (int attempt = 0; attempt < kMostTries && ! file.isOpen(); ++attempt)
    {
        temporaryName = temporaryNameFor (folder, leaf);
        cleanupSlot = InterruptCleanup::remember (folder, temporaryName.c_str());

        // Only the owner may open it while it is written: the replaced file's permissions
        // come once its owner is set.
        file = Descriptor (openat (folder, temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replaced != nullptr ? 0600 : 0666));

        if (! file.isOpen())
        {
            const auto error = errno;
            InterruptCleanup::forget (std::exchange (cleanupSlot, -1));
            temporaryName.clear(); // someone else's, if it exists

            if (error != EEXIST)
                return Descriptor::describe (error);
        }
    }

    if (! file.isOpen())
        return Descriptor::describe (EEXIST);

    if (replaced == nullptr)
        return {};

    bool groupKept = false;

    if (const auto reason = takeOwnership (file.get(), *replaced, groupKept); reason.isNotEmpty())
        return reason;

    return fchmod (file.get(), permissionsFrom (*replaced, groupKept)) == 0 ? juce::String() : Descriptor::lastError();
}

juce::String Replacement::complete()
{
    if (fsync (file.get()) != 0)
        return Descriptor::lastError();

    return file.close();
}

juce::String Replacement::moveIntoPlace()
{
    if (renameat (folder, temporaryName.c_str(), folder, leaf.c_str()) != 0)
        return Descriptor::lastError();

    InterruptCleanup::forget (std::exchange (cleanupSlot, -1));
    temporaryName.clear();
    return {};
}

void Replacement::remove()
{
    file.close();

    if (! temporaryName.empty())
        unlinkat (folder, temporaryName.c_str(), 0);

    InterruptCleanup::forget (std::exchange (cleanupSlot, -1));
    temporaryName.clear();
}
