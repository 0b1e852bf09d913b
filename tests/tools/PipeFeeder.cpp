/*
 * Writes a copy of the given bytes into a pipe from a background thread, at most bytesAtATime per
 * write, while a reader opens the other end under the /dev/fd name from getName. The writer closes
 * its end once everything is written or a write fails. The destructor closes the reading end, so
 * that a writer blocked in a write gets an error and stops, and then joins the thread.
 */
#include "PipeFeeder.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

PipeFeeder::PipeFeeder (const juce::MemoryBlock& bytes, int bytesAtATime)
    : content (bytes)
{
    int ends[2] {};

    // When no pipe can be made, both ends stay -1 and no thread starts, so the destructor's join
    // is skipped.
    if (pipe2 (ends, O_CLOEXEC) != 0)
        return;

    readEnd = ends[0];
    writeEnd = ends[1];
    writer = std::thread ([this, bytesAtATime]
        {
            // Once the reader has gone, a write fails with EPIPE instead of ending the process.
            sigset_t pipeSignal;
            sigemptyset (&pipeSignal);
            sigaddset (&pipeSignal, SIGPIPE);
            pthread_sigmask (SIG_BLOCK, &pipeSignal, nullptr);

            const auto* data = static_cast<const char*> (content.getData());

            for (size_t done = 0; done < content.getSize();)
            {
                const auto written = ::write (writeEnd, data + done, juce::jmin ((size_t) bytesAtATime, content.getSize() - done));

                if (written <= 0)
                    break;

                done += (size_t) written;
            }

            close (writeEnd); });
}

PipeFeeder::~PipeFeeder()
{
    close (readEnd);

    if (writer.joinable())
        writer.join();
}

std::string PipeFeeder::getName() const
{
    return "/dev/fd/" + std::to_string (readEnd);
}
