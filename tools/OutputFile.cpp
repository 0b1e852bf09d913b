#include "tools/OutputFile.h"

#include "tools/FileIdentity.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Where the content goes and how.
struct Target
{
    enum class Kind
    {
        newFile,
        regularFile, // replaced through a temporary file
        writtenInto, // a character device or a FIFO
        refused,
    };

    Kind kind = Kind::refused;
    juce::File file; // the file a symbolic link leads to
    mode_t permissions = 0666; // the replaced file's own; for a new file the umask applies
    juce::String problem; // why it is refused
};

juce::String lastError() { return std::strerror (errno); }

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

Target locate (const juce::File& path)
{
    struct stat info;

    if (stat (path.getFullPathName().toRawUTF8(), &info) != 0)
    {
        if (errno != ENOENT)
            return { Target::Kind::refused, path, 0, lastError() };

        const auto file = FileIdentity::followLinks (path);
        const auto folder = file.getParentDirectory();

        if (! folder.isDirectory())
            return { Target::Kind::refused, file, 0, "no such folder: " + folder.getFullPathName() };

        return { Target::Kind::newFile, file, 0666, {} };
    }

    if (S_ISCHR (info.st_mode) || S_ISFIFO (info.st_mode))
        return { Target::Kind::writtenInto, path, 0, {} };

    if (! S_ISREG (info.st_mode))
        return { Target::Kind::refused, path, 0, describeRefused (info.st_mode) };

    // realpath also resolves the links that the kernel makes for open files (/dev/stdout),
    // whose text is no path; a link that leads nowhere was handled above.
    std::unique_ptr<char, decltype (&std::free)> resolved (realpath (path.getFullPathName().toRawUTF8(), nullptr), &std::free);
    const auto file = resolved != nullptr ? juce::File (juce::CharPointer_UTF8 (resolved.get())) : FileIdentity::followLinks (path);
    return { Target::Kind::regularFile, file, info.st_mode & 07777, {} };
}

// Writes every byte, then (for a file on disk) flushes it to the disk, then closes the
// descriptor; returns the reason of the first step that failed, empty when none did.
juce::String writeAllAndClose (int descriptor, const juce::MemoryBlock& content, bool flushToDisk)
{
    auto* data = static_cast<const char*> (content.getData());
    auto remaining = content.getSize();
    juce::String reason;

    while (remaining > 0 && reason.isEmpty())
    {
        const auto written = ::write (descriptor, data, remaining);

        if (written < 0 && errno != EINTR)
            reason = lastError();

        if (written > 0)
        {
            data += written;
            remaining -= (size_t) written;
        }
    }

    if (reason.isEmpty() && flushToDisk && fsync (descriptor) != 0)
        reason = lastError();

    if (close (descriptor) != 0 && reason.isEmpty())
        reason = lastError();

    return reason;
}
} // namespace

OutputFile::OutputFile (const juce::File& pathToWrite, const juce::String& whatItIs)
    : path (pathToWrite)
    , what (whatItIs)
{
}

juce::String OutputFile::check() const
{
    const auto target = locate (path);

    switch (target.kind)
    {
        case Target::Kind::refused:
            return failure (target.problem);

        case Target::Kind::writtenInto:
            return access (path.getFullPathName().toRawUTF8(), W_OK) == 0 ? juce::String() : failure (lastError());

        case Target::Kind::regularFile:
            // As when copying onto it: a file that its owner made read-only stays as it is.
            if (access (target.file.getFullPathName().toRawUTF8(), W_OK) != 0)
                return failure (lastError());

            break;

        case Target::Kind::newFile:
            break;
    }

    // The temporary file is made in the same folder, so that moving it over is one rename.
    if (access (target.file.getParentDirectory().getFullPathName().toRawUTF8(), W_OK | X_OK) != 0)
        return failure (lastError());

    return {};
}

juce::String OutputFile::write (const juce::MemoryBlock& content) const
{
    // The descriptors are the system's own rather than a FileOutputStream's: that stream
    // seeks to the end of what it opens, which a FIFO cannot do, and does not report
    // whether closing the file succeeded.
    const auto target = locate (path);

    if (target.kind == Target::Kind::refused)
        return failure (target.problem);

    if (target.kind == Target::Kind::writtenInto)
    {
        // Opening a FIFO waits for a reader, as a shell's redirection does.
        const auto descriptor = open (path.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);

        if (descriptor < 0)
            return failure (lastError());

        const auto reason = writeAllAndClose (descriptor, content, false);
        return reason.isEmpty() ? juce::String() : failure (reason);
    }

    // Removes the temporary file when it goes, unless it was moved into place.
    const juce::TemporaryFile temporary (target.file, juce::TemporaryFile::useHiddenFile);
    const auto descriptor = open (temporary.getFile().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

    if (descriptor < 0)
        return failure (lastError());

    if (target.kind == Target::Kind::regularFile && fchmod (descriptor, target.permissions) != 0)
    {
        const auto reason = lastError();
        close (descriptor);
        return failure (reason);
    }

    if (const auto reason = writeAllAndClose (descriptor, content, true); reason.isNotEmpty())
        return failure (reason);

    if (! temporary.overwriteTargetFileWithTemporary())
        return failure ("the new file could not be moved into place");

    return {};
}

juce::String OutputFile::failure (const juce::String& reason) const
{
    return "cannot write " + what + ": " + path.getFullPathName() + " (" + reason + ")";
}
