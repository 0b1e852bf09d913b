/*
 * Stands in for a renderer by keeping a current state (brush, transform, font) with a stack of
 * saved copies, and turning each drawing call into an entry in fills, images or glyphs, its
 * geometry mapped through the current transform. Rectangles, rectangle lists and lines all become
 * paths through fillPath. Clip calls change nothing, and transparency layers only save and restore
 * the state.
 */
#include "support/RecordingContext.h"

RecordingContext::RecordingContext() = default;

bool RecordingContext::isVectorDevice() const { return false; }

void RecordingContext::setOrigin (juce::Point<int> origin)
{
    addTransform (juce::AffineTransform::translation (origin.toFloat()));
}

// The new transform applies first, then the existing one: after setOrigin (100, 0) then setOrigin
// (10, 5), a local point (0, 0) records at (110, 5).
void RecordingContext::addTransform (const juce::AffineTransform& t) { state.transform = t.followedBy (state.transform); }

float RecordingContext::getPhysicalPixelScaleFactor() { return 1.0f; }

// The clip is left unbounded: a recording keeps every shape whole.
bool RecordingContext::clipToRectangle (const juce::Rectangle<int>&) { return true; }
bool RecordingContext::clipToRectangleList (const juce::RectangleList<int>&) { return true; }
void RecordingContext::excludeClipRectangle (const juce::Rectangle<int>&) {}
void RecordingContext::clipToPath (const juce::Path&, const juce::AffineTransform&) {}
void RecordingContext::clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) {}
bool RecordingContext::clipRegionIntersects (const juce::Rectangle<int>&) { return true; }
// Large enough that a caller skipping work outside the clip never skips anything.
juce::Rectangle<int> RecordingContext::getClipBounds() const { return { -100000, -100000, 200000, 200000 }; }
bool RecordingContext::isClipEmpty() const { return false; }

void RecordingContext::saveState() { saved.push_back (state); }

// A restore with nothing saved leaves the state as it is; savedStates lets a test see whether
// saves and restores balanced.
void RecordingContext::restoreState()
{
    if (! saved.empty())
    {
        state = saved.back();
        saved.pop_back();
    }
}

void RecordingContext::beginTransparencyLayer (float) { saveState(); }
void RecordingContext::endTransparencyLayer() { restoreState(); }

void RecordingContext::setFill (const juce::FillType& fill) { state.fill = fill; }
// Alters the current brush itself, so the opacity lasts until the next setFill or restoreState.
void RecordingContext::setOpacity (float opacity) { state.fill.setOpacity (opacity); }
void RecordingContext::setInterpolationQuality (juce::Graphics::ResamplingQuality) {}

void RecordingContext::fillRect (const juce::Rectangle<int>& area, bool) { fillRect (area.toFloat()); }

void RecordingContext::fillRect (const juce::Rectangle<float>& area)
{
    juce::Path path;
    path.addRectangle (area);
    fillPath (path, {});
}

void RecordingContext::fillRectList (const juce::RectangleList<float>& list)
{
    for (const auto& area : list)
        fillRect (area);
}

void RecordingContext::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    // The copy is moved into context coordinates, and the brush is stored as it is now, so a later
    // setFill leaves earlier records alone.
    auto shape = path;
    shape.applyTransform (t.followedBy (state.transform));
    fills.push_back ({ state.fill, shape });
}

void RecordingContext::drawImage (const juce::Image& image, const juce::AffineTransform& t)
{
    // Only the area the image covers is kept, not its pixels.
    images.push_back ({ state.fill, image.getBounds().toFloat().transformedBy (t.followedBy (state.transform)) });
}

void RecordingContext::drawLine (const juce::Line<float>& line)
{
    juce::Path path;
    path.addLineSegment (line, 1.0f);
    fillPath (path, {});
}

void RecordingContext::setFont (const juce::Font& font) { state.font = font; }
const juce::Font& RecordingContext::getFont() { return state.font; }
void RecordingContext::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    glyphs.push_back ({ state.fill, state.font, juce::Point<float>().transformedBy (t.followedBy (state.transform)), glyphNumber });
}

const juce::FillType& RecordingContext::currentFill() const { return state.fill; }

size_t RecordingContext::savedStates() const { return saved.size(); }
