#include "tools/OutputFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
juce::File freshFolder (const juce::String& name)
{
    const auto folder = juce::File (KESTROVA_TEST_OUTPUT_DIR).getChildFile ("tools").getChildFile (name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

juce::MemoryBlock content (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }

mode_t permissionsOf (const juce::File& file)
{
    struct stat info;
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Lets writes past a size fail with "File too large" in this process, as a full disk makes
// them fail, with no privilege needed; the limit is lifted again when this goes.
struct FileSizeLimit
{
    explicit FileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        const rlimit limit { bytes, previous.rlim_max };
        setrlimit (RLIMIT_FSIZE, &limit);
    }

    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

TEST (OutputFile, ReplacesAFileOnlyWithACompleteOneAndKeepsItsPermissions)
{
    const auto folder = freshFolder ("output-file-replaced");
    const auto file = folder.getChildFile ("prev.wav");
    ASSERT_TRUE (file.replaceWithText ("previous"));
    ASSERT_EQ (chmod (file.getFullPathName().toRawUTF8(), 0640), 0);
    const OutputFile output (file, "output file");

    {
        const FileSizeLimit limit (4096);
        const auto error = output.write (juce::MemoryBlock (8192, true));
        EXPECT_TRUE (error.startsWith ("cannot write output file: " + file.getFullPathName() + " (File too large)")) << error;
    }

    EXPECT_EQ (file.loadFileAsString(), "previous");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFiles, false, ".*").size(), 0) << "a temporary file was left";

    ASSERT_EQ (output.write (content ("new")), "");
    EXPECT_EQ (file.loadFileAsString(), "new");
    EXPECT_EQ (permissionsOf (file), (mode_t) 0640);
}

// A FIFO cannot seek and has no size: the content goes through it as it is, to its reader.
TEST (OutputFile, WritesIntoAFifo)
{
    const auto fifo = freshFolder ("output-file-fifo").getChildFile ("fifo");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    juce::MemoryBlock received;
    std::thread reader ([&]
        {
            juce::FileInputStream stream (fifo);
            stream.readIntoMemoryBlock (received); });

    const auto error = OutputFile (fifo, "output file").write (content ("through the pipe"));

    // A write that never opened the FIFO would leave the reader waiting for a writer.
    if (error.isNotEmpty())
        close (open (fifo.getFullPathName().toRawUTF8(), O_WRONLY));

    reader.join();

    EXPECT_EQ (error, "");
    EXPECT_EQ (received.toString(), "through the pipe");
    struct stat info;
    ASSERT_EQ (lstat (fifo.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
}
} // namespace
