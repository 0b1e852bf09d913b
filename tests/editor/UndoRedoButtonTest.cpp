#include "editor/UndoRedoButton.h"
#include "support/RecordingContext.h"
#include "support/TestImages.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Angle of a point around (cx, cy), clockwise from twelve o'clock, in 0 … 2π.
float clockAngle (juce::Point<float> p, juce::Point<float> centre)
{
    const auto angle = std::atan2 (p.x - centre.x, centre.y - p.y);
    return angle < 0.0f ? angle + 2.0f * pi : angle;
}

std::vector<juce::Point<float>> vertices (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator i (path); i.next();)
        if (i.elementType == juce::Path::Iterator::startNewSubPath || i.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ i.x1, i.y1 });
    return points;
}

std::vector<RecordingContext::Fill> record (KestrovaGUI::UndoRedoButton& button)
{
    RecordingContext context;
    {
        juce::Graphics g (context);
        button.paint (g);
    }
    return context.fills;
}

juce::Image paintButton (bool redo, int width, int height)
{
    KestrovaGUI::UndoRedoButton button;
    button.isRedo = redo;
    button.setSize (width, height);
    return TestImages::paint (button);
}
} // namespace

TEST (UndoRedoButton, ArcRunsClockwiseFromUpperRightToUpperLeftAroundTheCentre)
{
    KestrovaGUI::UndoRedoButton button;
    button.setSize (20, 20);
    const auto fills = record (button);
    ASSERT_EQ (fills.size(), 2u);

    // r = 0.3 × 20 = 6 around (10, 10), stroked 1.3 wide with butt ends: the outline
    // lies between 5.35 and 6.65 from the centre, its two ends cut square along
    // the radii at 0.3π and 1.7π, with the gap at twelve o'clock.
    const juce::Point<float> centre (10.0f, 10.0f);
    float first = 2.0f * pi, last = 0.0f;
    bool throughBottom = false;
    for (const auto p : vertices (fills[0].path))
    {
        const auto distance = p.getDistanceFrom (centre);
        EXPECT_GT (distance, 5.35f - 0.01f) << p.toString();
        EXPECT_LT (distance, 6.65f + 0.05f) << p.toString();
        const auto angle = clockAngle (p, centre);
        first = juce::jmin (first, angle);
        last = juce::jmax (last, angle);
        throughBottom = throughBottom || std::abs (angle - pi) < 0.2f;
    }
    // The butt ends are square to the last flattened chord, a few milliradians off the radius.
    EXPECT_NEAR (first, 0.3f * pi, 0.01f);
    EXPECT_NEAR (last, 1.7f * pi, 0.01f);
    EXPECT_TRUE (throughBottom);
}

TEST (UndoRedoButton, HeadIsATriangleOverTheArcsStartPointingDown)
{
    KestrovaGUI::UndoRedoButton button;
    button.setSize (20, 20);
    const auto fills = record (button);
    ASSERT_EQ (fills.size(), 2u);

    // With r = 6 the arc starts at (14.854, 6.473); a = 0.62 r = 3.72.
    const auto head = vertices (fills[1].path);
    ASSERT_EQ (head.size(), 3u);
    const juce::Point<float> expected[] = { { 14.854102f, 8.519290f }, { 12.175702f, 5.357290f }, { 17.532502f, 5.357290f } };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR (head[i].x, expected[i].x, 1.0e-4f) << i;
        EXPECT_NEAR (head[i].y, expected[i].y, 1.0e-4f) << i;
    }
}

TEST (UndoRedoButton, ColourFollowsTheEnabledStateAndTheHover)
{
    const struct
    {
        bool enabled, hovered;
        juce::uint32 colour;
    } cases[] = {
        { true, false, 0xffa6a6a2 }, // the faceplate's label colour
        { true, true, 0xffe8e8e5 }, // the primary text colour
        { false, false, 0x736e6e6c }, // the muted text colour, faded
        { false, true, 0x736e6e6c },
    };

    KestrovaGUI::UndoRedoButton button;
    juce::Component parent;
    parent.addAndMakeVisible (button);
    parent.setSize (60, 40);
    button.setBounds (20, 10, 20, 20);
    TestWindow window (parent);

    for (const auto& c : cases)
    {
        button.setEnabled (c.enabled);
        if (c.hovered)
            window.moveTo (button, { 10.0f, 10.0f });
        else
            window.moveTo (parent, { 5.0f, 5.0f });

        const auto fills = record (button);
        ASSERT_EQ (fills.size(), 2u);
        for (const auto& fill : fills)
            EXPECT_EQ (fill.fill.colour.getARGB(), c.colour) << c.enabled << c.hovered;
    }
}

TEST (UndoRedoButton, RedoIsTheMirrorImageOfUndoAboutTheCentre)
{
    for (const auto size : { juce::Point<int> (20, 20), juce::Point<int> (27, 20), juce::Point<int> (24, 31) })
    {
        // The shapes: every corner of redo's outline and head is one of undo's, mirrored.
        KestrovaGUI::UndoRedoButton undo, redo;
        redo.isRedo = true;
        undo.setSize (size.x, size.y);
        redo.setSize (size.x, size.y);
        const auto undoFills = record (undo);
        const auto redoFills = record (redo);
        ASSERT_EQ (undoFills.size(), 2u);
        ASSERT_EQ (redoFills.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
        {
            const auto undoCorners = vertices (undoFills[i].path);
            const auto redoCorners = vertices (redoFills[i].path);
            ASSERT_EQ (redoCorners.size(), undoCorners.size()) << size.toString() << " fill " << i;
            for (const auto p : redoCorners)
            {
                const auto mirrored = std::any_of (undoCorners.begin(), undoCorners.end(), [&] (juce::Point<float> q)
                    { return std::abs ((float) size.x - q.x - p.x) < 1.0e-4f && std::abs (q.y - p.y) < 1.0e-4f; });
                EXPECT_TRUE (mirrored) << size.toString() << " fill " << i << " at " << p.toString();
            }
        }

        // The pixels: the anti-aliasing rounds an edge's coverage from the left, so a
        // mirrored edge may land one level away; nothing more may differ.
        const auto undoImage = paintButton (false, size.x, size.y);
        const auto redoImage = paintButton (true, size.x, size.y);
        const auto name = size.toString().replace (", ", "x");
        TestImages::save (undoImage, "undo-" + name);
        TestImages::save (redoImage, "redo-" + name);
        int worst = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                worst = juce::jmax (worst, TestImages::distance (redoImage.getPixelAt (x, y), undoImage.getPixelAt (size.x - 1 - x, y)));
        EXPECT_LE (worst, 1) << size.toString();
        EXPECT_FALSE (TestImages::samePixels (undoImage, redoImage)) << size.toString();
    }
}
