/*
 * Checks what the editor's canvas paints and where it places its controls, both by recording paint
 * calls into a RecordingContext and by rendering to images. The Canvas fixture opens an editor on
 * its own processor. Its two helpers capture either the canvas's own paint pass or its
 * paintOverChildren pass, and the tests read the recorded fills in drawing order. expectDot and
 * expectHairline turn a fill's path bounds back into a dot's centre and radius, or a line's end
 * points. The layout tests compare control and card bounds with fixed rectangles in the 720 by 480
 * design space.
 */
#include "editor/PluginEditor.h"
#include "support/HostedEditor.h"
#include "support/RecordingContext.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class Canvas : public testing::Test
{
protected:
    // The editor opens on the fixture's processor. This works only because processor is declared
    // before editor: it is built first, and it outlives the editor on teardown.
    Canvas()
        : editor (openEditor (processor))
    {
    }

    // What the canvas itself paints (below the controls), step by step.
    RecordingContext recordPaint()
    {
        // The Graphics object wraps the recording context, so each fill it makes lands in
        // context.fills in the order it was drawn.
        RecordingContext context;
        juce::Graphics g (context);
        editor->nativeContent.paint (g);
        return context;
    }

    // Records only the pass drawn on top of the controls, which the tests use for the focus ring
    // and the bypass dimming.
    RecordingContext recordOverChildren()
    {
        RecordingContext context;
        juce::Graphics g (context);
        editor->nativeContent.paintOverChildren (g);
        return context;
    }

    TheKestrovaAudioProcessor processor;
    HostedEditor editor;
};

// The dots are filled ellipses: centre and radius from the path's bounds.
void expectDot (const RecordingContext::Fill& fill, float cx, float cy, float radius, juce::uint8 alpha)
{
    // Half the bounds' width is taken as the radius. The alpha byte is compared exactly, so a dot
    // expected at 0x18 must carry 24/255 opacity on the fixed base colour.
    const auto bounds = fill.path.getBounds();
    EXPECT_NEAR (bounds.getCentreX(), cx, 0.01f);
    EXPECT_NEAR (bounds.getCentreY(), cy, 0.01f);
    EXPECT_NEAR (bounds.getWidth() * 0.5f, radius, 0.001f);
    EXPECT_EQ (fill.fill.colour.getARGB(), juce::Colour (0xffe6ffff).withAlpha (alpha).getARGB());
}

// A hairline is a 0.6 px wide line: its ends are the middles of the path's short edges.
void expectHairline (const RecordingContext::Fill& fill, juce::Point<float> from, juce::Point<float> to)
{
    const auto bounds = fill.path.getBounds();
    const auto halfWidth = 0.3f;
    // Unit vector along the line. The offset across it swaps the components and scales them to the
    // half width, in absolute values because only the bounds matter. For a line from (0, 0) to
    // (10, 0), direction is (1, 0), across is (0, 0.3), and the bounds span x 0 to 10 and y -0.3
    // to 0.3.
    const auto direction = (to - from) / from.getDistanceFrom (to);
    const juce::Point<float> across (std::abs (direction.y) * halfWidth, std::abs (direction.x) * halfWidth);

    EXPECT_NEAR (bounds.getX(), juce::jmin (from.x, to.x) - across.x, 0.01f);
    EXPECT_NEAR (bounds.getRight(), juce::jmax (from.x, to.x) + across.x, 0.01f);
    EXPECT_NEAR (bounds.getY(), juce::jmin (from.y, to.y) - across.y, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), juce::jmax (from.y, to.y) + across.y, 0.01f);
    EXPECT_EQ (fill.fill.colour.getARGB(), 0x08e6ffffu);
}
} // namespace

TEST_F (Canvas, VignetteIsARadialLightFromAboveTheTopEdge)
{
    const auto context = recordPaint();
    ASSERT_FALSE (context.fills.empty());
    const auto& first = context.fills.front();

    ASSERT_TRUE (first.fill.isGradient());
    const auto& gradient = *first.fill.gradient;
    EXPECT_TRUE (gradient.isRadial);
    EXPECT_EQ (gradient.getColourAtPosition (0.0).getARGB(), 0xff171717u);
    EXPECT_EQ (gradient.getColourAtPosition (1.0).getARGB(), 0xff080808u);
    // point1 sits at x 360, the middle of the 720-wide canvas, 48 px above its top edge; point2
    // lies at the bottom edge, giving a radius of 528.
    EXPECT_EQ (gradient.point1, juce::Point<float> (360.0f, -48.0f));
    EXPECT_EQ (gradient.point2, juce::Point<float> (360.0f, 480.0f));

    // The whole clip is filled, not just the canvas's rectangle.
    EXPECT_TRUE (first.path.getBounds().contains (juce::Rectangle<float> (-1000.0f, -1000.0f, 2000.0f, 2000.0f)));
}

TEST_F (Canvas, TextureHasItsSeededDotsThenHairlines)
{
    const auto context = recordPaint();

    // The vignette, 84 dots, 3 hairlines.
    ASSERT_EQ (context.fills.size(), 88u);
    // Fill 0 is the vignette, so the dots occupy indices 1 to 84 and the hairlines 85 to 87. These
    // two dots pin the seeded positions, and their alphas 0x18 and 0x0b (about 0.094 and 0.043)
    // fall inside the range checked below.
    expectDot (context.fills[1], 275.47f, 462.90f, 2.276f, 0x18);
    expectDot (context.fills[2], 449.51f, 136.79f, 2.361f, 0x0b);

    // The first starts in the right strip; the second leaves the canvas, where it is clipped.
    expectHairline (context.fills[85], { 673.63f, 174.70f }, { 711.16f, 266.76f });
    expectHairline (context.fills[86], { 63.72f, 36.16f }, { -13.01f, 48.39f });

    // Every dot stays within the strengths the texture allows.
    for (size_t i = 1; i < 85; ++i)
    {
        // The 0.002 margin covers rounding to an 8-bit alpha, whose half step is 0.5/255, about
        // 0.00196.
        const auto alpha = context.fills[i].fill.colour.getFloatAlpha();
        EXPECT_GE (alpha, 0.0225f - 0.002f);
        EXPECT_LE (alpha, 0.12f + 0.002f);
    }

    EXPECT_EQ (context.savedStates(), 0u);
}

TEST_F (Canvas, EveryPaintAndEveryWindowShowsTheSameTexture)
{
    // Two paints of one canvas, and a paint of a canvas opened on a second processor, must give
    // identical pixels. The texture therefore depends on neither how often it is painted nor which
    // processor is behind it.
    const auto first = TestImages::paint (editor->nativeContent);
    const auto second = TestImages::paint (editor->nativeContent);

    TheKestrovaAudioProcessor otherProcessor;
    const auto other = openEditor (otherProcessor);
    const auto third = TestImages::paint (other->nativeContent);

    EXPECT_TRUE (TestImages::samePixels (first, second));
    EXPECT_TRUE (TestImages::samePixels (first, third));
    TestImages::save (first, "canvas-default");
}

TEST_F (Canvas, FocusRingSurroundsTheFocusedHeaderButton)
{
    struct Case
    {
        const char* name;
        juce::Component* button;
        juce::Rectangle<float> ring;
    };

    // Each ring is its button's bounds grown by 2 px on every side. For example, bypass at (634,
    // 26, 70, 24) rings at (632, 24, 74, 28).
    const Case cases[] = {
        { "bypass", &editor->bypassButton, { 632.0f, 24.0f, 74.0f, 28.0f } },
        { "about", &editor->aboutButton, { 22.0f, 17.0f, 128.0f, 40.0f } },
        { "undo", &editor->undoButton, { 516.0f, 26.0f, 24.0f, 24.0f } },
        { "redo", &editor->redoButton, { 540.0f, 26.0f, 24.0f, 24.0f } },
        { "abCompare", &editor->abCompareButton, { 574.0f, 26.0f, 44.0f, 24.0f } },
    };

    for (const auto& c : cases)
    {
        // The ring follows focusedHeaderButton directly, so the test sets that field without
        // moving real keyboard focus.
        editor->focusedHeaderButton = c.button;
        const auto context = recordOverChildren();

        ASSERT_EQ (context.fills.size(), 1u) << c.name;
        EXPECT_EQ (context.fills[0].fill.colour.getARGB(), 0x8ca6a6a2u) << c.name;

        // A 1.2-pixel outline centred on the ring's rectangle.
        const auto bounds = context.fills[0].path.getBounds();
        // A 1.2 px stroke centred on the edge adds 0.6 px on each side. The bypass ring's path
        // bounds therefore start at (631.4, 23.4) and measure 75.2 by 29.2.
        EXPECT_NEAR (bounds.getX(), c.ring.getX() - 0.6f, 0.01f) << c.name;
        EXPECT_NEAR (bounds.getY(), c.ring.getY() - 0.6f, 0.01f) << c.name;
        EXPECT_NEAR (bounds.getWidth(), c.ring.getWidth() + 1.2f, 0.01f) << c.name;
        EXPECT_NEAR (bounds.getHeight(), c.ring.getHeight() + 1.2f, 0.01f) << c.name;
    }

    // With no focused header button, nothing at all is drawn over the children.
    editor->focusedHeaderButton = nullptr;
    EXPECT_TRUE (recordOverChildren().fills.empty());
}

TEST_F (Canvas, BypassDimsTheWholeCanvasRingIncluded)
{
    editor->focusedHeaderButton = &editor->bypassButton;
    editor->lastBypassed = true;
    const auto context = recordOverChildren();

    // The ring is fills[0] and the dimming is fills[1], drawn after it, so the dimming covers the
    // ring as well.
    ASSERT_EQ (context.fills.size(), 2u);
    EXPECT_EQ (context.fills[1].fill.colour.getARGB(), 0x8c000000u);
    EXPECT_EQ (context.fills[1].path.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 720.0f, 480.0f));

    // In pixels: the pill is darkened along with the faceplate.
    editor->focusedHeaderButton = nullptr;
    // The ring is cleared first so that the pixel comparison sees only the bypass dimming.
    const auto dimmed = TestImages::paint (editor->nativeContent);
    editor->lastBypassed = false;
    const auto clear = TestImages::paint (editor->nativeContent);
    TestImages::save (dimmed, "canvas-bypassed");

    // (669, 38) is the centre of the bypass pill at (634, 26, 70, 24), (360, 240) is the canvas
    // centre, and (80, 30) lies inside the about area. Each must be at most half as bright as the
    // undimmed pixel, plus 0.01.
    for (const auto point : { juce::Point<int> (669, 38), juce::Point<int> (360, 240), juce::Point<int> (80, 30) })
        EXPECT_LT (dimmed.getPixelAt (point.x, point.y).getBrightness(), clear.getPixelAt (point.x, point.y).getBrightness() * 0.5f + 0.01f)
            << point.toString();
}

TEST_F (Canvas, ControlsStandAtTheirRectangles)
{
    struct Case
    {
        const char* id;
        juce::Rectangle<int> bounds;
    };

    const Case cases[] = {
        { "header", { 12, 12, 696, 52 } },
        { "bypass", { 634, 26, 70, 24 } },
        { "about", { 24, 19, 124, 36 } },
        { "abCompare", { 576, 28, 40, 20 } },
        { "redo", { 542, 28, 20, 20 } },
        { "undo", { 518, 28, 20, 20 } },
        { "display", { 30, 98, 470, 176 } },
    };

    for (const auto& c : cases)
    {
        // findChildWithID looks only at the canvas's direct children, so each control must sit on
        // the canvas itself, with bounds in its design space.
        auto* control = editor->nativeContent.findChildWithID (c.id);
        ASSERT_NE (control, nullptr) << c.id;
        EXPECT_EQ (control->getBounds(), c.bounds) << c.id;
    }

    // Whatever its contents, the canvas keeps its design size at the origin.
    EXPECT_EQ (editor->nativeContent.getBounds(), juce::Rectangle<int> (0, 0, 720, 480));
}

TEST_F (Canvas, KnobRowStandsAtItsRectangles)
{
    // The cards carry no component ID: only their sliders do.
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] = {
        { &editor->perspectiveCard, { 530, 98, 160, 176 } },
        { &editor->lowCard, { 30, 300, 98, 162 } },
        { &editor->lowSplitCard, { 140, 336, 64, 90 } },
        { &editor->midCard, { 216, 300, 98, 162 } },
        { &editor->highSplitCard, { 326, 336, 64, 90 } },
        { &editor->highCard, { 402, 300, 98, 162 } },
        { &editor->integrityCard, { 530, 300, 98, 162 } },
        { &editor->monoCard, { 634, 296, 62, 162 } },
    };

    for (const auto& [card, bounds] : cases)
    {
        // The bounds string labels a failure here, since the cards have no component ID.
        EXPECT_EQ (card->getParentComponent(), &editor->nativeContent) << bounds.toString();
        EXPECT_EQ (card->getBounds(), bounds);
    }

    // With them, the knobs and the lens land where the cards' own layouts put them.
    EXPECT_EQ (editor->lowCard.slider.getBounds(), juce::Rectangle<int> (6, 21, 86, 119));
    EXPECT_EQ (editor->perspectiveCard.slider.getBounds(), juce::Rectangle<int> (6, 21, 148, 133));
    EXPECT_EQ (editor->highSplitCard.slider.getBounds(), juce::Rectangle<int> (0, 18, 64, 52));
    EXPECT_EQ (editor->monoCard.lens.getBounds(), juce::Rectangle<int> (0, 51, 62, 62));
}

TEST (CanvasLayout, AboutAreaFollowsTheLogo)
{
    // The embedded logo in the header; no logo at all leaves a small area at the header's corner.
    EXPECT_EQ (TheKestrovaAudioProcessorEditor::NativeContent::aboutButtonBounds ({ 18.0f, 11.7f, 112.96f, 28.6f }), juce::Rectangle<int> (24, 19, 124, 36));
    // The first logo rectangle yields the same (24, 19, 124, 36) that
    // ControlsStandAtTheirRectangles expects of the about control.
    EXPECT_EQ (TheKestrovaAudioProcessorEditor::NativeContent::aboutButtonBounds ({}), juce::Rectangle<int> (6, 8, 12, 8));
}
