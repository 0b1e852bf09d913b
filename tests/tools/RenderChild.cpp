/*
 * Starts the render binary with posix_spawn. Standard output is duplicated from the caller's
 * descriptor and standard error goes to a truncated file. SIGINT, SIGTERM, SIGHUP and SIGPIPE are
 * reset to their default actions, with SIGPIPE left out when it is to stay ignored, and the signal
 * mask is empty. waitFor polls waitpid until a deadline and clears pid once the child is reaped.
 * After that, later calls and the destructor find nothing to wait for.
 */
#include "RenderChild.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

RenderChild::RenderChild (const std::vector<std::string>& arguments, int standardOutput, const std::string& standardErrorFile, bool sigpipeIgnored)
{
    // The same KESTROVA_RENDER_BINARY string serves as both argv[0] and the path spawned. The
    // pointers taken from arguments stay valid only while the caller's vector lives, which covers
    // the spawn.
    std::vector<char*> argv { const_cast<char*> (KESTROVA_RENDER_BINARY) };

    for (const auto& argument : arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));

    argv.push_back (nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init (&files);
    posix_spawn_file_actions_adddup2 (&files, standardOutput, STDOUT_FILENO);
    posix_spawn_file_actions_addopen (&files, STDERR_FILENO, standardErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    sigset_t byDefault, none;
    sigemptyset (&byDefault);
    sigemptyset (&none);

    // With sigpipeIgnored, SIGPIPE stays out of the default set, so the SIG_IGN installed below
    // passes to the child unchanged.
    for (const auto signalNumber : { SIGINT, SIGTERM, SIGHUP, SIGPIPE })
        if (! (sigpipeIgnored && signalNumber == SIGPIPE))
            sigaddset (&byDefault, signalNumber);

    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setsigdefault (&attributes, &byDefault);
    posix_spawnattr_setsigmask (&attributes, &none);

    // A signal that the parent ignores stays ignored in the child.
    const auto previous = std::signal (SIGPIPE, sigpipeIgnored ? SIG_IGN : SIG_DFL);

    if (posix_spawn (&pid, argv[0], &files, &attributes, argv.data(), environ) != 0)
        pid = -1;

    // The parent's own SIGPIPE handling is restored right after the spawn, whether it succeeded or
    // not.
    std::signal (SIGPIPE, previous);
    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&files);
}

RenderChild::~RenderChild()
{
    // waitFor(0) checks once without sleeping. A child that is still running is killed and then
    // given up to 10 seconds to be reaped.
    if (pid > 0 && ! waitFor (0).has_value())
    {
        kill (pid, SIGKILL);
        waitFor (10);
    }
}

std::optional<int> RenderChild::waitFor (double seconds)
{
    if (pid <= 0)
        return std::nullopt;

    // For waitFor(0) the deadline is the current time, so exactly one waitpid check is made before
    // giving up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);

    for (;;)
    {
        int status = 0;

        // WNOHANG returns at once, so the deadline is checked every 10 ms instead of blocking
        // until the child ends.
        if (waitpid (pid, &status, WNOHANG) == pid)
        {
            pid = -1;
            return status;
        }

        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
}
