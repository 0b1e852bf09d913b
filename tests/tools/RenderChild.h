#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// kestrova-render run as a child process, as a shell runs it: SIGINT, SIGTERM, SIGHUP and
// SIGPIPE at their default actions (or SIGPIPE ignored, as some launchers leave it), its
// standard output on a descriptor of the test's choosing, its standard error in a file.
class RenderChild
{
public:
    RenderChild (const std::vector<std::string>& arguments, int standardOutput, const std::string& standardErrorFile, bool sigpipeIgnored = false);
    // Kills the child if it still runs.
    ~RenderChild();

    bool started() const { return pid > 0; }
    pid_t getPid() const { return pid; }

    // The child's wait status once it ended, or nothing if it still runs after this long.
    std::optional<int> waitFor (double seconds);

private:
    pid_t pid = -1;
};
