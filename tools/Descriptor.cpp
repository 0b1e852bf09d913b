/*
 * Owns one system file descriptor, hands it from object to object by moving, and closes it once.
 * It also writes whole buffers through a single retry loop that both plain and positioned writes
 * share. Errors come back as errno values or as kNoProgress, and describe turns either into text.
 */
#include "tools/Descriptor.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace
{
// One loop for both kinds of write: `writeSome` writes from `done` bytes on and returns what
// the system returned.
template <typename WriteSome>
int writeEvery (size_t size, WriteSome&& writeSome)
{
    size_t done = 0;

    while (done < size)
    {
        const auto written = writeSome (done);

        // A signal interrupted the call before anything was written, so retrying from the same
        // done loses nothing.
        if (written < 0 && errno == EINTR)
            continue;

        if (written < 0)
            return errno;

        // A zero return with bytes still pending would repeat forever, so it ends the write as
        // kNoProgress. That value is negative and so never collides with an errno value.
        if (written == 0)
            return Descriptor::kNoProgress;

        done += (size_t) written;
    }

    return 0;
}
} // namespace

Descriptor::Descriptor (int descriptorToOwn)
    : descriptor (descriptorToOwn)
{
}

// Leaves -1 in the moved-from object so that its destructor closes nothing.
Descriptor::Descriptor (Descriptor&& other) noexcept
    : descriptor (std::exchange (other.descriptor, -1))
{
}

Descriptor& Descriptor::operator= (Descriptor&& other) noexcept
{
    // The self-check keeps a self-move from closing the very descriptor it would then keep.
    if (this != &other)
    {
        close();
        descriptor = std::exchange (other.descriptor, -1);
    }

    return *this;
}

Descriptor::~Descriptor() { close(); }

juce::String Descriptor::close()
{
    if (descriptor < 0)
        return {};

    // Linux releases the descriptor even when close fails, so it is never closed twice.
    const auto result = ::close (std::exchange (descriptor, -1));
    return result == 0 ? juce::String() : lastError();
}

int Descriptor::writeAll (int descriptor, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    return writeEvery (size, [&] (size_t done)
        { return ::write (descriptor, bytes + done, size - done); });
}

int Descriptor::writeAllAt (int descriptor, juce::int64 offset, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    // Each call writes at offset plus the bytes already done: with offset 100 and 30 bytes out,
    // the next write starts at 130.
    return writeEvery (size, [&] (size_t done)
        { return ::pwrite (descriptor, bytes + done, size - done, (off_t) (offset + (juce::int64) done)); });
}

juce::String Descriptor::describe (int error)
{
    if (error == kNoProgress)
        return "the system took none of the bytes written";

    return error == 0 ? juce::String() : juce::String (std::strerror (error));
}

juce::String Descriptor::lastError() { return describe (errno); }
