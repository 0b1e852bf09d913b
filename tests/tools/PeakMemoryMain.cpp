// Runs kestrova-render on a long input fed through a pipe, its output discarded, and checks
// that the memory it takes stays within a bound whatever the input's length: the render
// must stream, holding a block at a time, not the whole input or output.
//
//     kestrova-render-peak-memory RENDER MINUTES LIMIT-MIB

#include "WavChunks.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr juce::uint32 kSampleRate = 48000;
constexpr int kNumChannels = 2;
constexpr int kBytesPerFrame = kNumChannels * 2; // 16-bit PCM
constexpr int kFramesPerWrite = 1 << 14;

bool writeAll (int descriptor, const void* bytes, size_t size)
{
    const auto* next = static_cast<const char*> (bytes);

    while (size > 0)
    {
        const auto written = write (descriptor, next, size);

        if (written <= 0)
            return false;

        next += written;
        size -= (size_t) written;
    }

    return true;
}

// A header that states the data's size, as any ordinary writer leaves it, then noise.
bool feed (int descriptor, juce::int64 numFrames)
{
    const auto dataSize = (juce::uint32) (numFrames * kBytesPerFrame);
    const auto header = WavChunks::file ("RIFF", { WavChunks::format (1, kNumChannels, kSampleRate, 16) }, 4 + 24 + 8 + dataSize);
    const char dataChunk[] = { 'd', 'a', 't', 'a', (char) (dataSize & 0xff), (char) ((dataSize >> 8) & 0xff), (char) ((dataSize >> 16) & 0xff), (char) (dataSize >> 24) };

    if (! writeAll (descriptor, header.getData(), header.getSize()) || ! writeAll (descriptor, dataChunk, sizeof (dataChunk)))
        return false;

    std::minstd_rand random (7);
    std::vector<juce::int16> samples ((size_t) kFramesPerWrite * kNumChannels);

    for (juce::int64 done = 0; done < numFrames; done += kFramesPerWrite)
    {
        const auto frames = (int) juce::jmin ((juce::int64) kFramesPerWrite, numFrames - done);

        for (auto& sample : samples)
            sample = (juce::int16) ((int) (random() % 32768) - 16384);

        if (! writeAll (descriptor, samples.data(), (size_t) frames * kBytesPerFrame))
            return false;
    }

    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::fprintf (stderr, "usage: %s RENDER MINUTES LIMIT-MIB\n", argv[0]);
        return 2;
    }

    const auto minutes = std::atoi (argv[2]);
    const auto limitKiB = (long) std::atoi (argv[3]) * 1024;
    const auto numFrames = (juce::int64) minutes * 60 * kSampleRate;

    // The tool's end of the pipe closing early must show as a failed write here, not end
    // this program.
    std::signal (SIGPIPE, SIG_IGN);
    int ends[2];

    if (pipe2 (ends, O_CLOEXEC) != 0)
        return 1;

    const auto child = fork();

    if (child == 0)
    {
        dup2 (ends[0], STDIN_FILENO);
        const auto discard = open ("/dev/null", O_WRONLY);
        dup2 (discard, STDOUT_FILENO);
        execl (argv[1], argv[1], "--in", "-", "--out", "/dev/null", static_cast<char*> (nullptr));
        _exit (127);
    }

    close (ends[0]);
    const auto fed = feed (ends[1], numFrames);
    close (ends[1]);

    int status = 0;
    rusage usage {};

    if (child < 0 || wait4 (child, &status, 0, &usage) != child)
        return 1;

    std::printf ("%d minutes through a pipe: peak %ld KiB (at most %ld KiB)\n", minutes, usage.ru_maxrss, limitKiB);

    if (! fed || ! WIFEXITED (status) || WEXITSTATUS (status) != 0)
    {
        std::printf ("the render failed (wait status %d)\n", status);
        return 1;
    }

    return usage.ru_maxrss <= limitKiB ? 0 : 1;
}
