#include "tools/OutputTarget.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace
{
// As the system's own limit on the links followed when opening a path (SYMLOOP_MAX).
constexpr int kMostLinksFollowed = 40;

OutputTarget refused (const juce::String& reason)
{
    OutputTarget target;
    target.problem = reason;
    return target;
}

OutputTarget refusedBy (int error) { return refused (Descriptor::describe (error)); }

// The descriptor that a name spells out: opening /dev/stdout or /dev/fd/N would open the
// file behind it anew, at its start and possibly truncating it, rather than carry on in
// the stream that is already open there.
std::optional<int> streamDescriptor (const std::string& name)
{
    if (name == "-" || name == "/dev/stdout")
        return STDOUT_FILENO;

    if (name == "/dev/stderr")
        return STDERR_FILENO;

    for (const std::string prefix : { "/dev/fd/", "/proc/self/fd/" })
    {
        const auto number = name.substr (std::min (prefix.size(), name.size()));

        if (name.compare (0, prefix.size(), prefix) == 0 && ! number.empty() && number.size() < 10
            && number.find_first_not_of ("0123456789") == std::string::npos)
            return std::stoi (number);
    }

    return std::nullopt;
}

OutputTarget resolveStream (int descriptor)
{
    OutputTarget target;

    if (fstat (descriptor, &target.info) != 0)
        return refusedBy (errno);

    if ((fcntl (descriptor, F_GETFL) & O_ACCMODE) == O_RDONLY)
        return refused ("it is open for reading only");

    target.kind = OutputTarget::Kind::stream;
    target.stream = descriptor;
    return target;
}

// A name split as the system reads it: the folder up to the last slash, the name after it.
// A trailing slash makes the name a folder's; a name of slashes only is the root folder.
struct SplitName
{
    std::string folder { "." };
    std::string leaf { "." };
    bool mustBeFolder = false;

    explicit SplitName (std::string name)
    {
        const auto end = name.find_last_not_of ('/');

        if (end == std::string::npos)
        {
            folder = "/";
            return;
        }

        mustBeFolder = end + 1 < name.size();
        name.resize (end + 1);
        const auto slash = name.rfind ('/');
        leaf = name.substr (slash == std::string::npos ? 0 : slash + 1);

        if (slash != std::string::npos)
            folder = slash == 0 ? "/" : name.substr (0, slash);
    }
};

// Opens the folder of a name, relative to `from` as the system would.
Descriptor openFolder (int from, const std::string& folder) { return Descriptor (openat (from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)); }

std::optional<std::string> readLink (int link)
{
    char text[PATH_MAX];
    const auto length = readlinkat (link, "", text, sizeof (text));
    return length < 0 ? std::nullopt : std::optional<std::string> (std::string (text, (size_t) length));
}
} // namespace

OutputTarget OutputTarget::resolve (const std::string& name)
{
    if (const auto descriptor = streamDescriptor (name))
        return resolveStream (*descriptor);

    if (name.empty())
        return refusedBy (ENOENT);

    SplitName split (name);
    OutputTarget target;
    target.folder = openFolder (AT_FDCWD, split.folder);
    target.leaf = split.leaf;

    if (! target.folder.isOpen())
        return errno == ENOENT ? refused ("no such folder: " + describe (split.folder)) : refusedBy (errno);

    for (int linksFollowed = 0; linksFollowed <= kMostLinksFollowed; ++linksFollowed)
    {
        const auto file = openat (target.folder.get(), target.leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        const auto error = errno;
        target.file = Descriptor (file);

        if (! target.file.isOpen())
        {
            if (error != ENOENT)
                return refusedBy (error);

            if (split.mustBeFolder)
                return refusedBy (ENOTDIR);

            target.kind = Kind::absent;
            return target;
        }

        if (fstat (target.file.get(), &target.info) != 0)
            return refusedBy (errno);

        if (! S_ISLNK (target.info.st_mode))
        {
            if (split.mustBeFolder && ! S_ISDIR (target.info.st_mode))
                return refusedBy (ENOTDIR);

            target.kind = Kind::existing;
            return target;
        }

        // The link's text is read as a name of its own, relative to the link's folder.
        const auto text = readLink (target.file.get());

        if (! text.has_value())
            return refusedBy (errno);

        const SplitName linked (*text);
        split.mustBeFolder = split.mustBeFolder || linked.mustBeFolder;
        auto next = openFolder (target.folder.get(), linked.folder);

        if (! next.isOpen())
            return errno == ENOENT ? refused ("no such folder: " + juce::String::fromUTF8 (linked.folder.data(), (int) linked.folder.size()) + ", where a link leads")
                                   : refusedBy (errno);

        target.folder = std::move (next);
        target.leaf = linked.leaf;
    }

    return refusedBy (ELOOP);
}

juce::String OutputTarget::describe (const std::string& name)
{
    return name == "-" ? juce::String ("standard output") : juce::String::fromUTF8 (name.data(), (int) name.size());
}
