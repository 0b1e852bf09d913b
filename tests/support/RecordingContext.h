#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A graphics context that paints nothing and keeps what it is asked to paint
// instead, in painting order: every fill with its shape (in the context's
// coordinates) and colour or gradient, every image with the area it covers and
// every glyph with its font, place and number, each with the brush current at
// the time. Lines, strokes and ellipses all reach a context as filled paths, so
// a drawing's steps can be checked one by one.
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    struct Fill
    {
        juce::FillType fill;
        juce::Path path;
    };

    struct DrawnImage
    {
        juce::FillType fill;
        juce::Rectangle<float> area;
    };

    struct Glyph
    {
        juce::FillType fill;
        juce::Font font;
        // Where the glyph's baseline starts, in the context's coordinates.
        juce::Point<float> origin;
        int glyphNumber;
    };

    RecordingContext();

    std::vector<Fill> fills;
    std::vector<DrawnImage> images;
    std::vector<Glyph> glyphs;

    // The brush now, and how many saved states are still to be restored.
    const juce::FillType& currentFill() const;
    size_t savedStates() const;

    bool isVectorDevice() const override;
    void setOrigin (juce::Point<int>) override;
    void addTransform (const juce::AffineTransform&) override;
    float getPhysicalPixelScaleFactor() override;
    bool clipToRectangle (const juce::Rectangle<int>&) override;
    bool clipToRectangleList (const juce::RectangleList<int>&) override;
    void excludeClipRectangle (const juce::Rectangle<int>&) override;
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override;
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override;
    bool clipRegionIntersects (const juce::Rectangle<int>&) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;
    void setFill (const juce::FillType&) override;
    void setOpacity (float) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override;
    void fillRect (const juce::Rectangle<int>&, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>&) override;
    void fillRectList (const juce::RectangleList<float>&) override;
    void fillPath (const juce::Path&, const juce::AffineTransform&) override;
    void drawImage (const juce::Image&, const juce::AffineTransform&) override;
    void drawLine (const juce::Line<float>&) override;
    void setFont (const juce::Font&) override;
    const juce::Font& getFont() override;
    void drawGlyph (int glyphNumber, const juce::AffineTransform&) override;

private:
    struct State
    {
        juce::FillType fill;
        juce::AffineTransform transform;
        juce::Font font;
    };

    State state;
    std::vector<State> saved;
};
