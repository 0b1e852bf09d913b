#include "support/PrivateDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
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
        execlp ("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", (char*) nullptr);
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

// A bare server has none of the atoms that a desktop's window manager creates, and
// the framework hands the ones it looks up without creating them (as 0) to the
// server when it makes a real window (a popup menu, for one), which the server
// refuses. Creating them first makes the display look like a desktop's; -noreset
// keeps them after this connection closes.
bool createWindowManagerAtoms (const std::string& displayName)
{
    // The framework loads the X library at run time too, so the tests link none.
    void* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return false;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    using CloseDisplay = int (*) (void*);

    const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
    const auto internAtom = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));
    const auto closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (library, "XCloseDisplay"));
    void* display = openDisplay != nullptr && internAtom != nullptr && closeDisplay != nullptr ? openDisplay (displayName.c_str()) : nullptr;

    if (display != nullptr)
    {
        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO" })
            internAtom (display, name, 0);

        closeDisplay (display);
    }

    dlclose (library);
    return display != nullptr;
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
    {
        const auto display = ":" + std::to_string (number);

        if (startOn (number) && createWindowManagerAtoms (display))
        {
            setenv ("DISPLAY", display.c_str(), 1);
            return true;
        }

        stop();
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
