/*
 * Tests Destination, which writes to a path through open, write, complete and commit and reports
 * each failure as a message naming the path, with an empty string meaning success. A regular file
 * keeps its old content until commit, and no temporary file is left after a failed or a finished
 * write. A FIFO, or a descriptor already open and named under /dev/fd or /proc/self/fd, is written
 * where it is, cannot seek, and keeps its node or descriptor.
 */
#include "tools/Destination.h"

#include "FileSizeLimit.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

// Returns the permission bits, set-id and sticky bits included, or 0 when stat fails, so a missing
// file never matches 0640.
mode_t permissionsOf (const juce::File& file)
{
    struct stat info;
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST (Destination, ReplacesAFileOnlyWithACompleteOneAndKeepsItsPermissions)
{
    const auto folder = freshTestFolder ("destination-replaced");
    const auto file = folder.getChildFile ("prev.wav");
    writeBytes (file, "previous");
    ASSERT_EQ (chmod (file.getFullPathName().toRawUTF8(), 0640), 0);

    {
        Destination output (pathOf (file), "output file");
        ASSERT_EQ (output.open(), "");
        // Writing the 8192 bytes below passes this 4096-byte limit, and the limit is destroyed
        // before the Destination, which was declared first.
        const FileSizeLimit limit (4096);
        const juce::MemoryBlock tooLarge (8192, true);
        EXPECT_EQ (output.write (tooLarge.getData(), tooLarge.getSize()), "cannot write output file: " + file.getFullPathName() + " (File too large)");
    }

    // The Destination went out of scope without complete or commit, so the old content must still
    // be there and its temporary file gone.
    EXPECT_EQ (readBytes (file), "previous");
    EXPECT_EQ (temporaryFilesIn (folder), juce::StringArray());

    Destination output (pathOf (file), "output file");
    ASSERT_EQ (output.open(), "");
    ASSERT_EQ (output.write ("new", 3), "");
    EXPECT_EQ (readBytes (file), "previous") << "replaced before the commit";
    ASSERT_EQ (output.complete(), "");
    ASSERT_EQ (output.commit(), "");
    EXPECT_EQ (readBytes (file), "new");
    EXPECT_EQ (permissionsOf (file), (mode_t) 0640);
    EXPECT_EQ (temporaryFilesIn (folder), juce::StringArray());
}

// A FIFO cannot seek and has no size: the content goes through it as it is, to its reader.
TEST (Destination, WritesIntoAFifo)
{
    const auto fifo = freshTestFolder ("destination-fifo").getChildFile ("fifo");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    std::string received;
    // Opening a FIFO for reading blocks until a writer opens it, so the reader runs on its own
    // thread while this one writes.
    std::thread reader ([&]
        { received = readBytes (fifo); });

    Destination output (pathOf (fifo), "output file");
    const auto error = output.open();

    // An output that never opened the FIFO would leave the reader waiting for a writer.
    if (error.isNotEmpty())
        close (open (fifo.getFullPathName().toRawUTF8(), O_WRONLY));

    EXPECT_EQ (error, "");
    EXPECT_FALSE (output.canSeek());
    EXPECT_EQ (output.write ("through the pipe", 16), "");
    EXPECT_EQ (output.complete(), "");
    // join comes before the Destination is destroyed, so the reader reaches end of file only if
    // complete closed the writing end.
    reader.join();

    EXPECT_EQ (received, "through the pipe");
    struct stat info;
    // lstat, not stat, so a FIFO replaced by a file or a link would show.
    ASSERT_EQ (lstat (fifo.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
}

// The names of a descriptor that is already open lead to that descriptor itself: opening
// them anew would start a file opened for appending at its beginning.
TEST (Destination, WritesIntoAnOpenDescriptorWithoutOpeningItAgain)
{
    const auto file = freshTestFolder ("destination-descriptor").getChildFile ("log.txt");

    for (const std::string prefix : { "/dev/fd/", "/proc/self/fd/" })
    {
        SCOPED_TRACE (prefix);
        writeBytes (file, "earlier\n");
        const auto descriptor = open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE (descriptor, 0);

        {
            Destination output (prefix + std::to_string (descriptor), "output file");
            ASSERT_EQ (output.open(), "");
            EXPECT_FALSE (output.canSeek());
            EXPECT_EQ (output.write ("later\n", 6), "");
            EXPECT_EQ (output.complete(), "");
            EXPECT_EQ (output.commit(), "");
        }

        // F_GETFD returns -1 for a closed descriptor, so getting FD_CLOEXEC back shows the
        // Destination left it open with its flags unchanged.
        EXPECT_EQ (fcntl (descriptor, F_GETFD), FD_CLOEXEC) << "the descriptor was closed";
        close (descriptor);
        EXPECT_EQ (readBytes (file), "earlier\nlater\n");
    }
}

TEST (Destination, RefusesADescriptorThatIsNotOpenForWriting)
{
    const auto descriptor = open ("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE (descriptor, 0);
    // problem() is read after the descriptor is closed, so the refusal must have been found when
    // the Destination was built.
    const Destination output ("/dev/fd/" + std::to_string (descriptor), "output file");
    close (descriptor);
    EXPECT_EQ (output.problem(), "cannot write output file: /dev/fd/" + juce::String (descriptor) + " (it is open for reading only)");
}
} // namespace
