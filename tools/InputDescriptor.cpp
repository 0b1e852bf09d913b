/*
 * Reads an input from a descriptor it opened itself or from standard input. Positions count from
 * where the descriptor stood when adopted. A peek buffer holds bytes read ahead, and the next read
 * returns them first. moveTo seeks when the input allows it and otherwise reads forward and
 * discards. Failures keep errno for getError.
 */
#include "tools/InputDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

InputDescriptor::~InputDescriptor()
{
    if (ownsDescriptor)
        close (descriptor);
}

int InputDescriptor::open (const std::string& name, bool waitForWriter)
{
    // Without waitForWriter, O_NONBLOCK lets opening a FIFO that has no writer return at once.
    const auto newDescriptor = ::open (name.c_str(), O_RDONLY | O_CLOEXEC | (waitForWriter ? 0 : O_NONBLOCK));

    if (newDescriptor < 0)
        return errno;

    // Reads wait for data again once the open is done; a regular file never made them wait.
    if (const auto flags = fcntl (newDescriptor, F_GETFL); ! waitForWriter && (flags < 0 || fcntl (newDescriptor, F_SETFL, flags & ~O_NONBLOCK) != 0))
    {
        const auto reason = errno;
        close (newDescriptor);
        return reason;
    }

    return adopt (newDescriptor, true);
}

int InputDescriptor::openStandardInput()
{
    return adopt (STDIN_FILENO, false);
}

int InputDescriptor::adopt (int newDescriptor, bool closeAtTheEnd)
{
    descriptor = newDescriptor;
    ownsDescriptor = closeAtTheEnd;

    if (fstat (descriptor, &info) != 0)
        return errno;

    if (canSeek())
    {
        // Standard input may be a file that an earlier reader has started on.
        const auto offset = lseek (descriptor, 0, SEEK_CUR);

        if (offset < 0)
            return errno;

        start = offset;
        // Length counts from the starting offset: a 1000-byte file entered at 200 has length 800,
        // and jmax keeps it at 0 when the offset lies past the end.
        length = juce::jmax ((juce::int64) 0, (juce::int64) info.st_size - start);
    }

    return 0;
}

juce::int64 InputDescriptor::read (void* destination, juce::int64 numBytes)
{
    auto* bytes = static_cast<char*> (destination);
    // Peeked bytes come first: with 4 peeked and 10 asked, 4 come from the buffer and the loop
    // reads 6 more. Peeked bytes that were not asked for shift to the front.
    const auto fromPeek = (int) juce::jmin ((juce::int64) numPeeked, numBytes);
    std::memcpy (bytes, peeked, (size_t) fromPeek);
    std::memmove (peeked, peeked + fromPeek, (size_t) (numPeeked - fromPeek));
    numPeeked -= fromPeek;

    juce::int64 done = fromPeek;

    while (done < numBytes)
    {
        const auto got = ::read (descriptor, bytes + done, (size_t) (numBytes - done));

        if (got < 0 && errno == EINTR)
            continue;

        if (got < 0)
        {
            error = errno;
            return -1;
        }

        // End of input: returns fewer bytes than asked.
        if (got == 0)
            break;

        done += got;
    }

    position += done;
    return done;
}

juce::int64 InputDescriptor::peek (void* destination, int numBytes)
{
    jassert (numPeeked == 0 && numBytes <= kLongestPeek);
    const auto got = read (peeked, juce::jmin (numBytes, kLongestPeek));

    if (got < 0)
        return -1;

    std::memcpy (destination, peeked, (size_t) got);
    numPeeked = (int) got;
    // The peeked bytes stay unread, so position moves back and the next read counts them once.
    position -= got;
    return got;
}

bool InputDescriptor::moveTo (juce::int64 newPosition)
{
    if (canSeek())
    {
        // The seek makes the peeked bytes stale, so they are dropped.
        numPeeked = 0;

        if (lseek (descriptor, (off_t) (start + newPosition), SEEK_SET) < 0)
        {
            error = errno;
            return false;
        }

        position = newPosition;
        // A seek past the end succeeds, so the result is false when newPosition lies beyond
        // length.
        return newPosition <= length;
    }

    jassert (newPosition >= position);
    char discarded[1 << 14];

    while (position < newPosition)
    {
        const auto got = read (discarded, juce::jmin ((juce::int64) sizeof (discarded), newPosition - position));

        // End of input or an error came before newPosition was reached.
        if (got <= 0)
            return false;
    }

    return true;
}

juce::String InputDescriptor::getError() const
{
    return std::strerror (error);
}
