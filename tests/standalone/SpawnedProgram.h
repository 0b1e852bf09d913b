#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include <sys/types.h>

// A program started as a user starts it, with a home folder of its own, whose ending is
// watched: whether it ended in time, and with an exit code or by a signal.
class SpawnedProgram
{
public:
    SpawnedProgram() = default;
    // Kills the program if it still runs, so that a failed check leaves nothing behind.
    ~SpawnedProgram();

    // Starts the program with HOME set to home, so that its saved settings start from
    // nothing and a user's own stay untouched, and its output going to log.
    bool start (const juce::File& program, const juce::File& home, const juce::File& log);

    // Waits up to the time for the program to end; its wait status, or none while it runs.
    std::optional<int> waitForExit (int timeoutMilliseconds);

    static bool isCleanExit (int status);
    static juce::String describe (int status);

private:
    pid_t pid = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpawnedProgram)
};
