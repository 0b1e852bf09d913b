// kestrova-render-fixture: makes the files that one of kestrova-render's file cases starts
// from, in a folder of its own.
//
//   kestrova-render-fixture FOLDER NAME=KIND[:ARGUMENT]...
//
// KIND is one of: wav (16-bit stereo at 48 kHz, 4800 frames), wav-riff-small,
// wav-data-first, wav-two-data, wav-unfinished (a data size of 0), wav-streamed (sizes of
// all ones), wav-rate-0, wav-non-finite (32-bit float with NaN and infinity), bytes (a few
// bytes of text), sparse:N (N bytes), folder, link:TARGET, null-device, full-device,
// zero-device (this machine's kinds of device, made here), socket, tmpfs:SIZE (a small
// file system mounted on NAME) and filler (fills its file system). Two more change the file
// made by an earlier argument: mode:OCTAL (its permissions) and owner:USER (its owner and
// that user's group).
//
// Exits with 77 and a line that starts "skipped:" when the system does not let it make
// a device, mount a file system or give a file away.

#include "HandMadeWav.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr int kSkipped = 77;

// What the case needs but may not make, and why.
struct Refused
{
    juce::String reason;
    bool skip;
};

std::optional<Refused> failed (const juce::String& what)
{
    const auto skip = errno == EPERM || errno == EACCES;
    return Refused { what + ": " + juce::String (std::strerror (errno)), skip };
}

// The 16-bit stereo file at 48 kHz of 4800 frames, as the kind of WAV file asks for it.
std::optional<HandMadeWav> wavOfKind (const juce::String& kind)
{
    HandMadeWav wav;
    wav.declaredFrames = 4800;
    wav.presentFrames = 4800;

    if (kind == "wav-riff-small")
    {
        wav.riffSizeField = 28; // as if the file ended after its format chunk
    }
    else if (kind == "wav-data-first")
    {
        wav.dataBeforeFormat = true;
    }
    else if (kind == "wav-two-data")
    {
        wav.secondDataFrames = 1000;
    }
    else if (kind == "wav-unfinished")
    {
        wav.dataSizeField = 0;
    }
    else if (kind == "wav-streamed")
    {
        wav.riffSizeField = 0xffffffff;
        wav.dataSizeField = 0xffffffff;
    }
    else if (kind == "wav-rate-0")
    {
        wav.sampleRate = 0;
    }
    else if (kind == "wav-non-finite")
    {
        wav.formatTag = 3;
        wav.bitsPerSample = 32;
        wav.nonFiniteFrames = { 100, 200 };
    }
    else if (kind != "wav")
    {
        return std::nullopt;
    }

    return wav;
}

std::optional<Refused> makeDevice (const juce::File& file, unsigned int minor)
{
    // The memory devices' major number on Linux; 3 is null, 5 zero and 7 full.
    constexpr unsigned int memoryDevices = 1;

    if (mknod (file.getFullPathName().toRawUTF8(), S_IFCHR | 0666, makedev (memoryDevices, minor)) != 0)
        return failed ("cannot make a device node");

    chmod (file.getFullPathName().toRawUTF8(), 0666);
    return std::nullopt;
}

std::optional<Refused> makeSocket (const juce::File& file)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    file.getFullPathName().copyToUTF8 (address.sun_path, sizeof (address.sun_path));
    const auto descriptor = socket (AF_UNIX, SOCK_STREAM, 0);

    if (descriptor < 0 || bind (descriptor, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) != 0)
        return failed ("cannot make a socket");

    // The socket's file stays once it is closed, which is all the case needs.
    close (descriptor);
    return std::nullopt;
}

std::optional<Refused> mountSmallFileSystem (const juce::File& folder, const juce::String& size)
{
    folder.createDirectory();

    if (mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, ("size=" + size).toRawUTF8()) != 0)
        return failed ("cannot mount a small file system");

    return std::nullopt;
}

std::optional<Refused> giveTo (const juce::File& file, const juce::String& user)
{
    const auto* account = getpwnam (user.toRawUTF8());

    if (account == nullptr)
        return Refused { "no such user: " + user, true };

    if (chown (file.getFullPathName().toRawUTF8(), account->pw_uid, account->pw_gid) != 0)
        return failed ("cannot give the file to " + user);

    return std::nullopt;
}

void fill (const juce::File& file)
{
    juce::FileOutputStream stream (file);
    const juce::MemoryBlock block (4096, true);

    while (stream.write (block.getData(), block.getSize()) && stream.getStatus().wasOk())
        stream.flush();
}

// Written in place: the framework's replaceWithData and replaceWithText write a
// temporary file first, whose longer name a name near the system's limit of 255 bytes
// leaves no room for.
std::optional<Refused> writeFile (const juce::File& file, const juce::MemoryBlock& content)
{
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! stream.setPosition (0) || stream.truncate().failed() || ! stream.write (content.getData(), content.getSize()))
        return failed ("cannot write the file");

    stream.flush();
    return stream.getStatus().wasOk() ? std::nullopt : failed ("cannot write the file");
}

std::optional<Refused> make (const juce::File& file, const juce::String& kind, const juce::String& argument)
{
    const auto path = file.getFullPathName().toRawUTF8();

    if (const auto wav = wavOfKind (kind))
        return writeFile (file, wav->bytes());
    else if (kind == "bytes")
    {
        const auto text = "the previous contents of " + file.getFileName() + "\n";
        return writeFile (file, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }
    else if (kind == "sparse")
        return file.create().wasOk() && truncate (path, argument.getLargeIntValue()) == 0 ? std::nullopt : failed ("cannot make a file");
    else if (kind == "folder")
        file.createDirectory();
    else if (kind == "link")
        return juce::File::createSymbolicLink (file, argument, false) ? std::nullopt : failed ("cannot make a link");
    else if (kind == "null-device")
        return makeDevice (file, 3);
    else if (kind == "zero-device")
        return makeDevice (file, 5);
    else if (kind == "full-device")
        return makeDevice (file, 7);
    else if (kind == "socket")
        return makeSocket (file);
    else if (kind == "tmpfs")
        return mountSmallFileSystem (file, argument);
    else if (kind == "filler")
        fill (file);
    else if (kind == "mode")
        return chmod (path, (mode_t) std::strtol (argument.toRawUTF8(), nullptr, 8)) == 0 ? std::nullopt : failed ("cannot change the permissions");
    else if (kind == "owner")
        return giveTo (file, argument);
    else
        return Refused { "unknown kind of file: " + kind, false };

    return std::nullopt;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: kestrova-render-fixture FOLDER NAME=KIND[:ARGUMENT]..." << std::endl;
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    for (int i = 2; i < argc; ++i)
    {
        const juce::String spec (argv[i]);
        const auto kind = spec.fromFirstOccurrenceOf ("=", false, false);
        // Joined as text, since the framework would take a name that starts with "~" for
        // a home folder.
        const auto refused = make (juce::File (folder.getFullPathName() + "/" + spec.upToFirstOccurrenceOf ("=", false, false)),
            kind.upToFirstOccurrenceOf (":", false, false),
            kind.fromFirstOccurrenceOf (":", false, false));

        if (refused.has_value())
        {
            std::cout << (refused->skip ? "skipped: " : "error: ") << refused->reason << std::endl;
            return refused->skip ? kSkipped : 1;
        }
    }

    return 0;
}
