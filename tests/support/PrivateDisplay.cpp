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

// Reads the display number that Xvfb writes, followed by a newline, once it accepts clients.
std::string readDisplayNumber (int fd)
{
    std::string number;
    char c = 0;

    while (read (fd, &c, 1) == 1 && c != '\n')
        number += c;

    return number;
}
} // namespace

namespace PrivateDisplay
{
bool start()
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

        const auto fd = std::to_string (pipeEnds[1]);
        execlp ("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", (char*) nullptr);
        _exit (127);
    }

    close (pipeEnds[1]);

    if (server < 0)
    {
        close (pipeEnds[0]);
        return false;
    }

    const auto number = readDisplayNumber (pipeEnds[0]);
    close (pipeEnds[0]);

    if (number.empty())
    {
        std::fprintf (stderr, "Could not start Xvfb (is the xvfb package installed?)\n");
        stop();
        return false;
    }

    setenv ("DISPLAY", (":" + number).c_str(), 1);
    return true;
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
