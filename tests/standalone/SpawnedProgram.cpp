/*
 * Starts a program with posix_spawn under a chosen HOME, with its stdout and stderr going to a log
 * file, then polls for its exit and describes the wait status. pid holds the child while it runs
 * and -1 once it is reaped or could not start; the destructor kills and reaps any child still
 * held.
 */
#include "SpawnedProgram.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

SpawnedProgram::~SpawnedProgram()
{
    if (pid > 0)
    {
        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
    }
}

bool SpawnedProgram::start (const juce::File& program, const juce::File& home, const juce::File& log)
{
    // HOME is set first and the inherited one is skipped below, so the child sees only the given
    // directory.
    std::vector<std::string> environment { "HOME=" + home.getFullPathName().toStdString() };

    for (auto** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp (*variable, "HOME=", 5) != 0)
            environment.emplace_back (*variable);

    std::vector<char*> envp;

    for (auto& variable : environment)
        envp.push_back (variable.data());

    // posix_spawn needs a null-terminated array; its pointers point into environment, which
    // outlives the spawn call.
    envp.push_back (nullptr);

    const auto path = program.getFullPathName().toStdString();
    const auto logPath = log.getFullPathName().toStdString();
    char* argv[] { const_cast<char*> (path.c_str()), nullptr };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Order matters: stdout is opened on the log first, so stderr is then duplicated from the log.
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    const auto result = posix_spawn (&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy (&actions);

    if (result != 0)
        pid = -1;

    return result == 0;
}

std::optional<int> SpawnedProgram::waitForExit (int timeoutMilliseconds)
{
    constexpr int pollMilliseconds = 10;

    // With a 25 ms timeout the child is checked at 0, 10 and 20 ms, after about 30 ms of sleep; on
    // timeout pid stays set, so the destructor still kills it.
    for (auto waited = 0; pid > 0 && waited <= timeoutMilliseconds; waited += pollMilliseconds)
    {
        int status = 0;

        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            pid = -1;
            return status;
        }

        juce::Thread::sleep (pollMilliseconds);
    }

    return std::nullopt;
}

bool SpawnedProgram::isCleanExit (int status)
{
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

juce::String SpawnedProgram::describe (int status)
{
    if (WIFEXITED (status))
        return "exit code " + juce::String (WEXITSTATUS (status));

    if (WIFSIGNALED (status))
        return "killed by signal " + juce::String (WTERMSIG (status)) + " (" + juce::String (strsignal (WTERMSIG (status))) + ")";

    return "wait status " + juce::String (status);
}
