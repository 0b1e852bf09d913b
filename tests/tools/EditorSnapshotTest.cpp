/*
 * Tests EditorSnapshot, which opens the plug-in's editor on a prepared OfflineRenderer's processor
 * at a scale, captures it as an image with no display and writes it as PNG through a Destination.
 * The tests check the picture's size and that it is not one flat colour, read the written PNG
 * back, check that the editor closes with the snapshot, and check that a failed write is reported.
 */
#include "support/HostedEditor.h"
#include "tools/EditorSnapshot.h"
#include "tools/OfflineRenderer.h"

#include <gtest/gtest.h>

namespace
{
juce::File testFile (const juce::String& name)
{
    const auto folder = juce::File (KESTROVA_TEST_OUTPUT_DIR).getChildFile ("tools");
    folder.createDirectory();
    return folder.getChildFile (name);
}

// The size the plug-in's window opens at, as a host sees it.
juce::Rectangle<int> openingSize (juce::AudioProcessor& processor)
{
    // The EditorCloser deleter closes this editor when the function returns, before the snapshot
    // opens one.
    const std::unique_ptr<juce::AudioProcessorEditor, EditorCloser> editor (processor.createEditorIfNeeded());
    return editor->getLocalBounds();
}

TEST (EditorSnapshot, PicturesTheWindowAtItsScaleWithoutADisplay)
{
    for (const auto scale : { 1.0, 1.2, 1.4 })
    {
        SCOPED_TRACE (scale);
        OfflineRenderer renderer;
        ASSERT_EQ (renderer.prepare (2, 48000.0, 512), "");
        const auto opened = openingSize (renderer.getProcessor());

        EditorSnapshot snapshot;
        ASSERT_EQ (snapshot.open (renderer.getProcessor(), scale), "");
        EXPECT_NE (renderer.getProcessor().getActiveEditor(), nullptr);

        const auto picture = snapshot.capture();
        // The expected size is the opening size scaled and rounded: a 500-pixel-wide window at 1.4
        // gives 700.
        EXPECT_EQ (picture.getWidth(), juce::roundToInt (opened.getWidth() * scale));
        EXPECT_EQ (picture.getHeight(), juce::roundToInt (opened.getHeight() * scale));

        // The window drew itself: not one flat colour.
        const auto first = picture.getPixelAt (0, 0);
        bool varies = false;

        // Every third pixel in each direction is compared with the corner, stopping at the first
        // that differs.
        for (int y = 0; y < picture.getHeight() && ! varies; y += 3)
            for (int x = 0; x < picture.getWidth() && ! varies; x += 3)
                varies = picture.getPixelAt (x, y) != first;

        EXPECT_TRUE (varies);

        const auto file = testFile ("snapshot-" + juce::String (scale) + ".png");
        Destination destination (file.getFullPathName().toStdString(), "snapshot file");
        ASSERT_EQ (destination.open(), "");
        ASSERT_EQ (EditorSnapshot::writePng (destination, picture), "");
        ASSERT_EQ (destination.complete(), "");
        ASSERT_EQ (destination.commit(), "");
        // Loaded from disk, so the check covers what writePng and commit put in the file, not the
        // image in memory.
        const auto readBack = juce::ImageFileFormat::loadFrom (file);
        ASSERT_EQ (readBack.getBounds(), picture.getBounds());
        EXPECT_EQ (readBack.getPixelAt (picture.getWidth() / 2, picture.getHeight() / 2), picture.getPixelAt (picture.getWidth() / 2, picture.getHeight() / 2));
    }
}

TEST (EditorSnapshot, ClosesTheWindowBeforeTheProcessorGoes)
{
    OfflineRenderer renderer;
    ASSERT_EQ (renderer.prepare (2, 48000.0, 512), "");
    {
        EditorSnapshot snapshot;
        ASSERT_EQ (snapshot.open (renderer.getProcessor(), 1.0), "");
    }
    // The renderer and its processor still exist here, so the editor must have been closed by the
    // snapshot's destruction.
    EXPECT_EQ (renderer.getProcessor().getActiveEditor(), nullptr);
}

TEST (EditorSnapshot, ReportsAPictureThatCouldNotBeWritten)
{
    const juce::Image picture (juce::Image::RGB, 4, 4, true);
    Destination full ("/dev/full", "snapshot file");
    // /dev/full opens for writing but refuses every write for lack of space, so only the write
    // inside writePng can fail.
    ASSERT_EQ (full.open(), "");
    EXPECT_EQ (EditorSnapshot::writePng (full, picture), "cannot write snapshot file: /dev/full (No space left on device)");
}
} // namespace
