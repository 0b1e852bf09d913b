#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <sys/stat.h>

// One input, opened once and read through the system's own calls, so that every failure
// comes with the system's reason. A name is handed to the system as it stands: no "~" is
// expanded and no ".." is folded away as text. A regular file can be read anywhere; any
// other input (a pipe, a FIFO, a terminal, a device) only forward, as it arrives.
class InputDescriptor
{
public:
    InputDescriptor() = default;
    ~InputDescriptor();

    // Returns 0 once open, else the system's error number. waitForWriter: a FIFO's open
    // waits for a writer, as a shell's redirection does; otherwise it returns at once, so
    // that a caller that takes only regular files can refuse a FIFO without hanging.
    int open (const std::string& name, bool waitForWriter);

    // Reads standard input from where it stands; it is left open at the end.
    int openStandardInput();

    bool canSeek() const { return S_ISREG (info.st_mode); }
    bool isDirectory() const { return S_ISDIR (info.st_mode); }

    // The bytes from where reading started to the end; only known when the input can seek.
    juce::int64 getLength() const { return length; }

    // Bytes read or skipped since reading started.
    juce::int64 getPosition() const { return position; }

    // Reads numBytes, or fewer only where the input ends. Returns how many, or -1 with the
    // reason in getError().
    juce::int64 read (void* destination, juce::int64 numBytes);

    // Reads up to numBytes (at most kLongestPeek) that the next read returns again; once
    // between reads.
    static constexpr int kLongestPeek = 8;
    juce::int64 peek (void* destination, int numBytes);

    // Goes to a position counted from where reading started: by seeking where the input
    // can, else forward only, by reading. Returns false where the input ends first, or on
    // a failure (then hasFailed()).
    bool moveTo (juce::int64 newPosition);

    // The system's reason for the last failure.
    bool hasFailed() const { return error != 0; }
    juce::String getError() const;

private:
    int adopt (int newDescriptor, bool closeAtTheEnd);

    int descriptor = -1;
    bool ownsDescriptor = false;
    struct stat info
    {
    };
    juce::int64 start = 0; // the system's offset where reading started
    juce::int64 length = -1;
    juce::int64 position = 0;
    char peeked[kLongestPeek] {};
    int numPeeked = 0;
    int error = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputDescriptor)
};
