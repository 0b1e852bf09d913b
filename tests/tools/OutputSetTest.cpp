/*
 * Checks that an OutputSet built from RenderOptions with an audio and a state output replaces
 * neither file while any output is unfinished. A failed state write followed by destruction
 * without commit leaves both old files and no temporary files, and only commit puts both new
 * contents in place.
 */
#include "tools/OutputSet.h"

#include "FileSizeLimit.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace
{
TEST (OutputSet, ReplacesNothingUntilEveryOutputIsComplete)
{
    const auto folder = freshTestFolder ("output-set");
    const auto audioFile = folder.getChildFile ("prev.wav");
    const auto stateFile = folder.getChildFile ("prev.state");
    writeBytes (audioFile, "previous audio");
    writeBytes (stateFile, "previous state");

    RenderOptions options;
    options.outputName = audioFile.getFullPathName().toStdString();
    options.stateOutName = stateFile.getFullPathName().toStdString();

    {
        OutputSet outputs (options);
        ASSERT_EQ (outputs.findProblem(), "");
        ASSERT_EQ (outputs.findClash(), "");
        ASSERT_EQ (outputs.open(), "");
        ASSERT_EQ (outputs.audio().write ("new audio", 9), "");

        // The last output fails, as on a disk that fills up.
        const FileSizeLimit limit (4096);
        // The limit follows the audio write, so only the state write passes 4096 bytes, and it is
        // lifted before outputs is destroyed.
        const juce::MemoryBlock tooLarge (8192, true);
        EXPECT_EQ (outputs.state()->write (tooLarge.getData(), tooLarge.getSize()), "cannot write state file: " + stateFile.getFullPathName() + " (File too large)");
    }

    // The audio output had written everything, yet stays unreplaced because the state output
    // failed.
    EXPECT_EQ (readBytes (audioFile), "previous audio");
    EXPECT_EQ (readBytes (stateFile), "previous state");
    EXPECT_EQ (temporaryFilesIn (folder), juce::StringArray());

    {
        OutputSet outputs (options);
        ASSERT_EQ (outputs.open(), "");
        ASSERT_EQ (outputs.audio().write ("new audio", 9), "");
        ASSERT_EQ (outputs.state()->write ("new state", 9), "");
        EXPECT_EQ (readBytes (audioFile), "previous audio") << "replaced before the last output was complete";
        ASSERT_EQ (outputs.commit(), "");
    }

    EXPECT_EQ (readBytes (audioFile), "new audio");
    EXPECT_EQ (readBytes (stateFile), "new state");
    EXPECT_EQ (temporaryFilesIn (folder), juce::StringArray());
}
} // namespace
