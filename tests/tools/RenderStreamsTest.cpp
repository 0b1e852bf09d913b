// kestrova-render as a child process writing into streams: a pipe and a file opened for
// appending as its standard output, a reader that goes away, and signals that end it while
// it writes.

#include "RenderChild.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The demo signal: 288000 stereo frames of 32-bit float after a 104-byte header.
constexpr size_t kDemoWavSize = 104 + 288000 * 2 * 4;
// Far longer than a render of the demo takes, even on a busy machine.
constexpr double kLongestRun = 120.0;

struct Pipe
{
    Pipe() { pipe2 (ends, O_CLOEXEC); }
    ~Pipe()
    {
        closeEnd (0);
        closeEnd (1);
    }

    void closeEnd (int end)
    {
        if (ends[end] >= 0)
            close (std::exchange (ends[end], -1));
    }

    int ends[2] { -1, -1 };
};

std::string readAll (int descriptor)
{
    std::string bytes;
    char buffer[65536];

    for (ssize_t got; (got = read (descriptor, buffer, sizeof (buffer))) != 0;)
        if (got > 0)
            bytes.append (buffer, (size_t) got);
        else if (errno != EINTR)
            break;

    return bytes;
}

// Exactly one WAV file of the demo's audio, as the RIFF size counts it.
void expectTheDemoWav (const std::string& bytes)
{
    ASSERT_EQ (bytes.size(), kDemoWavSize);
    EXPECT_EQ (bytes.substr (0, 4), "RIFF");
    const auto riffSize = (juce::uint32) (juce::uint8) bytes[4] | (juce::uint32) (juce::uint8) bytes[5] << 8
                          | (juce::uint32) (juce::uint8) bytes[6] << 16 | (juce::uint32) (juce::uint8) bytes[7] << 24;
    EXPECT_EQ (riffSize + 8, kDemoWavSize);
}

void expectExit (std::optional<int> status, int code)
{
    ASSERT_TRUE (status.has_value()) << "still running";
    ASSERT_TRUE (WIFEXITED (*status)) << "ended by signal " << WTERMSIG (*status);
    EXPECT_EQ (WEXITSTATUS (*status), code);
}

void expectSignal (std::optional<int> status, int signalNumber)
{
    ASSERT_TRUE (status.has_value()) << "still running";
    ASSERT_TRUE (WIFSIGNALED (*status)) << "exited with " << WEXITSTATUS (*status);
    EXPECT_EQ (WTERMSIG (*status), signalNumber);
}

TEST (RenderStreams, APipeReceivesExactlyOneWavAndTheSummaryGoesToStandardError)
{
    const auto folder = freshTestFolder ("streams-pipe");
    const auto errors = folder.getChildFile ("stderr.txt");
    Pipe pipe;
    RenderChild child ({ "--out", "-" }, pipe.ends[1], errors.getFullPathName().toStdString());
    ASSERT_TRUE (child.started());
    pipe.closeEnd (1);

    expectTheDemoWav (readAll (pipe.ends[0]));
    expectExit (child.waitFor (kLongestRun), 0);
    EXPECT_TRUE (errors.loadFileAsString().startsWith ("Rendered the demo signal -> standard output\n")) << errors.loadFileAsString();
}

// Standard output opened for appending (">>") keeps what it held, however it is named.
TEST (RenderStreams, AnAppendedFileKeepsItsEarlierBytes)
{
    const auto folder = freshTestFolder ("streams-append");
    const auto log = folder.getChildFile ("log.txt");
    const std::string earlier = "earlier lines\n";

    for (const auto* name : { "-", "/dev/stdout", "/dev/fd/1" })
    {
        SCOPED_TRACE (name);
        writeBytes (log, earlier);
        const auto descriptor = open (log.getFullPathName().toRawUTF8(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE (descriptor, 0);
        RenderChild child ({ "--out", name }, descriptor, folder.getChildFile ("stderr.txt").getFullPathName().toStdString());
        close (descriptor);
        expectExit (child.waitFor (kLongestRun), 0);

        const auto bytes = readBytes (log);
        ASSERT_GT (bytes.size(), earlier.size());
        EXPECT_EQ (bytes.substr (0, earlier.size()), earlier);
        expectTheDemoWav (bytes.substr (earlier.size()));
    }
}

// The reader of standard output goes after the first bytes. The tool ends at its next
// write, by SIGPIPE as a filter in a pipeline does, or with "output closed" where SIGPIPE is
// ignored; either way the state it was to save replaces nothing and leaves no temporary.
TEST (RenderStreams, AReaderThatGoesAwayEndsTheRunWithoutSuccess)
{
    for (const auto sigpipeIgnored : { false, true })
    {
        SCOPED_TRACE (sigpipeIgnored ? "SIGPIPE ignored" : "SIGPIPE at its default");
        const auto folder = freshTestFolder ("streams-reader-gone");
        const auto state = folder.getChildFile ("prev.state");
        const auto errors = folder.getChildFile ("stderr.txt");
        writeBytes (state, "previous state");

        Pipe pipe;
        RenderChild child ({ "--out", "-", "--state-out", state.getFullPathName().toStdString() },
            pipe.ends[1],
            errors.getFullPathName().toStdString(),
            sigpipeIgnored);
        ASSERT_TRUE (child.started());
        pipe.closeEnd (1);

        char header[12];
        ASSERT_EQ (read (pipe.ends[0], header, sizeof (header)), (ssize_t) sizeof (header));
        pipe.closeEnd (0);

        const auto status = child.waitFor (kLongestRun);

        if (sigpipeIgnored)
        {
            expectExit (status, 1);
            EXPECT_EQ (errors.loadFileAsString(), "kestrova-render: error: cannot write output file: standard output (output closed: Broken pipe)\n");
        }
        else
        {
            expectSignal (status, SIGPIPE);
        }

        EXPECT_EQ (readBytes (state), "previous state");
        EXPECT_EQ (temporaryFilesIn (folder), juce::StringArray());
    }
}

// A signal that arrives while the audio goes into a FIFO, whose reader takes it slowly,
// ends the tool by that signal, with no temporary file left and nothing replaced.
TEST (RenderStreams, ASignalDuringTheWriteLeavesNoTemporaryAndReplacesNothing)
{
    for (const auto signalNumber : { SIGINT, SIGTERM, SIGHUP, SIGPIPE })
    {
        SCOPED_TRACE (strsignal (signalNumber));
        const auto folder = freshTestFolder ("streams-signal");
        const auto fifo = folder.getChildFile ("fifo");
        const auto state = folder.getChildFile ("prev.state");
        writeBytes (state, "previous state");
        ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

        // Opened without waiting for the writer, so that a tool that never opens it fails
        // the test instead of hanging it.
        const auto reader = open (fifo.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE (reader, 0);
        const auto nothing = open ("/dev/null", O_WRONLY | O_CLOEXEC);
        RenderChild child ({ "--out", fifo.getFullPathName().toStdString(), "--state-out", state.getFullPathName().toStdString() },
            nothing,
            folder.getChildFile ("stderr.txt").getFullPathName().toStdString());
        close (nothing);
        ASSERT_TRUE (child.started());

        // The header arriving shows that the tool is writing; the FIFO then fills and holds it
        // there.
        pollfd waitForData { reader, POLLIN, 0 };
        char header[12];
        ASSERT_EQ (poll (&waitForData, 1, (int) (kLongestRun * 1000)), 1);
        ASSERT_EQ (read (reader, header, sizeof (header)), (ssize_t) sizeof (header));
        EXPECT_EQ (temporaryFilesIn (folder).size(), 1) << "the state's temporary file is made before the render";

        kill (child.getPid(), signalNumber);
        const auto status = child.waitFor (kLongestRun);
        close (reader);

        expectSignal (status, signalNumber);
        EXPECT_EQ (readBytes (state), "previous state");
        EXPECT_EQ (temporaryFilesIn (folder), juce::StringArray());
    }
}
} // namespace
