// A write() that returns 0 without an error: no descriptor that this test can make does
// that, but a driver may, and a loop that tries again would then wait forever. This
// program is linked with --wrap=write, so that every write() of the code under test goes
// through the function below, which takes nothing from the descriptor chosen.

#include "tools/Destination.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace
{
std::atomic<int> stalledDescriptor { -1 };
} // namespace

extern "C" ssize_t __real_write (int descriptor, const void* data, size_t size);

extern "C" ssize_t __wrap_write (int descriptor, const void* data, size_t size)
{
    return descriptor == stalledDescriptor.load() ? 0 : __real_write (descriptor, data, size);
}

namespace
{
TEST (Destination, FailsAWriteThatMakesNoProgress)
{
    int ends[2];
    ASSERT_EQ (pipe2 (ends, O_CLOEXEC), 0);
    const auto name = "/dev/fd/" + std::to_string (ends[1]);
    Destination output (name, "output file");
    ASSERT_EQ (output.open(), "");

    stalledDescriptor = ends[1];
    EXPECT_EQ (output.write ("bytes", 5), "cannot write output file: " + juce::String (name) + " (the system took none of the bytes written)");
    stalledDescriptor = -1;

    close (ends[0]);
    close (ends[1]);
}
} // namespace
