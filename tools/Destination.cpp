/*
 * Resolves an output name once and sorts what it leads to into a stream, a device, a file or a
 * refusal. Opening, writing, finishing and committing are then routed by that kind. A file goes
 * through a Replacement made in the target's folder and moved into place by commit. A device is
 * reopened through /proc/self/fd, and a stream is written as it stands. Every message passes
 * through failure, which adds the output's name.
 */
#include "tools/Destination.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The file behind a descriptor that was opened as a path only, to be opened again in
// earnest: the very object resolved before, whatever its name leads to now.
std::string reopenablePath (int descriptor) { return "/proc/self/fd/" + std::to_string (descriptor); }

// Called only for an existing object that is neither a regular file, a character device nor a
// FIFO.
juce::String describeRefused (mode_t mode)
{
    if (S_ISDIR (mode))
        return "it is a folder";

    if (S_ISSOCK (mode))
        return "it is a socket";

    if (S_ISBLK (mode))
        return "it is a block device";

    return "it is not a regular file";
}

// In a sticky folder (such as /tmp) only the file's owner, the folder's owner or root may
// rename over a file: the rename at the end would fail after the whole render.
bool stickyFolderKeepsIt (int folder, const struct stat& file)
{
    struct stat folderInfo;
    const auto user = geteuid();
    // True only when the folder is sticky and the effective user is neither root, nor the file's
    // owner, nor the folder's owner. A failed fstat counts as not sticky.
    return fstat (folder, &folderInfo) == 0 && (folderInfo.st_mode & S_ISVTX) != 0 && user != 0 && file.st_uid != user && folderInfo.st_uid != user;
}
} // namespace

Destination::Destination (const std::string& name, const juce::String& whatItIs)
    : target (OutputTarget::resolve (name))
    , what (whatItIs)
    , description (OutputTarget::describe (name))
{
    const auto mode = target.info.st_mode;

    // kind keeps its default of refused unless a case sets it, so refusal holds the reason
    // whenever kind is refused.
    switch (target.kind)
    {
        case OutputTarget::Kind::stream:
            kind = Kind::stream;
            break;

        case OutputTarget::Kind::absent:
            kind = Kind::file;
            break;

        case OutputTarget::Kind::existing:
            if (S_ISREG (mode))
                kind = Kind::file;
            else if (S_ISCHR (mode) || S_ISFIFO (mode))
                kind = Kind::device;
            else
                refusal = describeRefused (mode);

            break;

        case OutputTarget::Kind::refused:
            refusal = target.problem;
            break;
    }
}

juce::String Destination::problem() const { return kind == Kind::refused ? failure (refusal) : juce::String(); }

std::optional<Destination::Identity> Destination::identity() const
{
    if (kind == Kind::refused)
        return std::nullopt;

    // An existing target is known by its own device and inode. A missing one is known by its
    // folder's device and inode plus the leaf, so two outputs about to be made under one name in
    // one folder compare equal.
    if (target.kind != OutputTarget::Kind::absent)
        return Identity { target.info.st_dev, target.info.st_ino, {}, S_ISCHR (target.info.st_mode) };

    struct stat folder;

    if (fstat (target.folder.get(), &folder) != 0)
        return std::nullopt;

    return Identity { folder.st_dev, folder.st_ino, target.leaf, false };
}

juce::String Destination::open()
{
    switch (kind)
    {
        case Kind::stream:
            return {};

        case Kind::device:
            // Opening the /proc path reaches the object resolved at construction instead of
            // following the name again. O_NOCTTY keeps a terminal from becoming the controlling
            // one.
            device = Descriptor (::open (reopenablePath (target.file.get()).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
            return device.isOpen() ? juce::String() : failure (Descriptor::lastError());

        case Kind::file:
            return openFile();

        case Kind::refused:
            break;
    }

    // Reached only for refused, and returns the stored refusal as a message.
    return problem();
}

juce::String Destination::openFile()
{
    // Only an existing file is checked, and only its metadata is handed to create; a new name
    // passes nullptr.
    const auto replacesAFile = target.kind == OutputTarget::Kind::existing;

    if (replacesAFile)
    {
        // As when copying onto it: a file that its owner made read-only stays as it is.
        if (faccessat (AT_FDCWD, reopenablePath (target.file.get()).c_str(), W_OK, AT_EACCESS) != 0)
            return failure (Descriptor::lastError());

        if (stickyFolderKeepsIt (target.folder.get(), target.info))
            return failure (Descriptor::describe (EPERM) + ": the folder is sticky and the file belongs to another user");
    }

    const auto reason = replacement.create (target.folder.get(), target.leaf, replacesAFile ? &target.info : nullptr);
    return reason.isEmpty() ? juce::String() : failure (reason);
}

int Destination::descriptor() const
{
    switch (kind)
    {
        case Kind::stream:
            return target.stream;
        case Kind::device:
            return device.get();
        case Kind::file:
            return replacement.descriptor();
        case Kind::refused:
            break;
    }

    // Returned for refused, so a write on it fails in the system call.
    return -1;
}

juce::String Destination::write (const void* data, size_t size)
{
    const auto error = Descriptor::writeAll (descriptor(), data, size);

    // Where whoever started the tool ignores SIGPIPE, a reader that went away shows here.
    if (error == EPIPE)
        return failure ("output closed: " + Descriptor::describe (error));

    return error == 0 ? juce::String() : failure (Descriptor::describe (error));
}

bool Destination::canSeek() const { return kind == Kind::file; }

juce::String Destination::writeAt (juce::int64 offset, const void* data, size_t size)
{
    const auto error = Descriptor::writeAllAt (descriptor(), offset, data, size);
    return error == 0 ? juce::String() : failure (Descriptor::describe (error));
}

juce::String Destination::complete()
{
    // A stream also takes the device branch; its device was never opened, so close returns empty.
    const auto reason = kind == Kind::file ? replacement.complete() : device.close();
    return reason.isEmpty() ? juce::String() : failure (reason);
}

juce::String Destination::commit()
{
    // Streams and devices are already written in place, so only a file has anything to move.
    if (kind != Kind::file)
        return {};

    const auto reason = replacement.moveIntoPlace();
    return reason.isEmpty() ? juce::String() : failure (reason);
}

bool Destination::isStandardOutput() const
{
    struct stat standardOutput;
    // Compares standard output's device and inode with those resolved for the stream, so any
    // spelling that leads to the same open file counts.
    return kind == Kind::stream && fstat (STDOUT_FILENO, &standardOutput) == 0 && standardOutput.st_dev == target.info.st_dev
           && standardOutput.st_ino == target.info.st_ino;
}

juce::String Destination::failure (const juce::String& reason) const { return "cannot write " + what + ": " + description + " (" + reason + ")"; }
