#pragma once

#include "editor/KestrovaParameterCard.h"
#include "support/RecordingContext.h"

// What a knob card shows, read from a recording of its own painting rather than
// from its insides.
namespace ParameterCardProbes
{
// The card's own drawing, under and over its children.
inline RecordingContext record (KestrovaGUI::ParameterCard& card)
{
    RecordingContext context;
    juce::Graphics g (context);
    card.paint (g);
    card.paintOverChildren (g);
    return context;
}

inline bool isReadoutGlyph (const RecordingContext::Glyph& glyph)
{
    return glyph.font.getTypefaceName() == juce::Font::getDefaultMonospacedFontName();
}

// The readout's opacity as drawn, or -1 when no readout is drawn.
inline float readoutAlpha (KestrovaGUI::ParameterCard& card)
{
    for (const auto& glyph : record (card).glyphs)
        if (isReadoutGlyph (glyph))
            return glyph.fill.colour.getFloatAlpha();
    return -1.0f;
}

// What the card draws over its knob: its focus ring or nothing.
inline std::vector<RecordingContext::Fill> overKnob (KestrovaGUI::ParameterCard& card)
{
    RecordingContext context;
    juce::Graphics g (context);
    card.paintOverChildren (g);
    return context.fills;
}

inline juce::TextEditor* valueEditorOf (KestrovaGUI::ParameterCard& card)
{
    for (auto* child : card.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            return editor;
    return nullptr;
}
} // namespace ParameterCardProbes
