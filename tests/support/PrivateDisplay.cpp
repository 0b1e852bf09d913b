#include "support/PrivateDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
pid_t server = -1;

// Starts Xvfb on one display number; true once it accepts clients. A number in
// use makes the server exit before it reports readiness.
bool startOn (int number)
{
    int pipeEnds[2];

    if (pipe (pipeEnds) != 0)
        return false;

    server = fork();

    if (server == 0)
    {
        // The server must not outlive a test that crashes.
        prctl (PR_SET_PDEATHSIG, SIGKILL);
        close (pipeEnds[0]);

        // Its start-up chatter would drown the test output.
        if (const int devNull = open ("/dev/null", O_WRONLY); devNull >= 0)
            dup2 (devNull, STDERR_FILENO);

        const auto display = ":" + std::to_string (number);
        const auto fd = std::to_string (pipeEnds[1]);
        execlp ("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", (char*) nullptr);
        _exit (127);
    }

    close (pipeEnds[1]);

    if (server < 0)
    {
        close (pipeEnds[0]);
        return false;
    }

    // Xvfb writes the display number, then a newline, once it accepts clients. It
    // treats a failed write as fatal, so the pipe stays open until the newline.
    char c = 0;
    bool ready = false;

    while (read (pipeEnds[0], &c, 1) == 1)
        if (c == '\n')
        {
            ready = true;
            break;
        }

    close (pipeEnds[0]);

    if (! ready)
        PrivateDisplay::stop();

    return ready;
}
} // namespace

namespace PrivateDisplay
{
bool start()
{
    // Display 0 is where the framework connects when DISPLAY is unset, so a server
    // there would capture every headless program the other tests run; numbers are
    // spread by process so that parallel tests rarely meet.
    const int first = 100 + (int) (getpid() % 800);

    for (int number = first; number < first + 20; ++number)
        if (startOn (number))
        {
            setenv ("DISPLAY", (":" + std::to_string (number)).c_str(), 1);
            return true;
        }

    std::fprintf (stderr, "Could not start Xvfb (is the xvfb package installed?)\n");
    return false;
}

void stop()
{
    if (server <= 0)
        return;

    kill (server, SIGTERM);
    waitpid (server, nullptr, 0);
    server = -1;
}
} // namespace PrivateDisplay
