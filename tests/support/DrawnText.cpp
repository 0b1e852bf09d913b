/*
 * Checks recorded glyphs against a reference placing. The reference comes from laying out the same
 * text with GlyphArrangement and recording how that arrangement draws. Failures are reported
 * without stopping the test, and the returned count lets the next text be checked from first plus
 * that count.
 */
#include "support/DrawnText.h"

#include <gtest/gtest.h>

namespace DrawnText
{
size_t expectCentred (const std::vector<RecordingContext::Glyph>& glyphs, size_t first, const juce::String& text, juce::Rectangle<int> area, const juce::String& where)
{
    if (first >= glyphs.size())
    {
        ADD_FAILURE() << where << ": no glyphs drawn for \"" << text << "\"";
        return 0;
    }

    juce::GlyphArrangement arrangement;
    // The font of the first recorded glyph is used, so a wrong font shows only through the glyph
    // numbers and positions.
    arrangement.addCurtailedLineOfText (glyphs[first].font, text, 0.0f, 0.0f, (float) area.getWidth(), true);
    arrangement.justifyGlyphs (0, arrangement.getNumGlyphs(), (float) area.getX(), (float) area.getY(), (float) area.getWidth(), (float) area.getHeight(), juce::Justification::centred);

    RecordingContext reference;
    {
        juce::Graphics g (reference);
        arrangement.draw (g);
    }

    // Recorded glyphs beyond the reference's count are left for the caller's next check.
    for (size_t i = 0; i < reference.glyphs.size(); ++i)
    {
        if (first + i >= glyphs.size())
        {
            ADD_FAILURE() << where << ": \"" << text << "\" stops after " << i << " glyphs";
            return i;
        }

        const auto& actual = glyphs[first + i];
        const auto& expected = reference.glyphs[i];
        EXPECT_EQ (actual.glyphNumber, expected.glyphNumber) << where << " glyph " << i;
        EXPECT_NEAR (actual.origin.x, expected.origin.x, 1.0e-3) << where << " glyph " << i;
        EXPECT_NEAR (actual.origin.y, expected.origin.y, 1.0e-3) << where << " glyph " << i;
    }

    return reference.glyphs.size();
}
} // namespace DrawnText
