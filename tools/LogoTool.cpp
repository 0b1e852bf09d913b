// Draws the maker's wordmark in the kit's Medium face and writes it as the logo
// that the build embeds: white on a transparent background, 391 × 99 pixels.
//
//   KestrovaLogoTool <output.png>

#include "kit/VantrellTypographyFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
constexpr int logoWidth = 391;
constexpr int logoHeight = 99;
// Clear space kept around the letters so their anti-aliased edges are never cut.
constexpr float margin = 4.0f;

juce::Image drawWordmark()
{
    juce::Image image (juce::Image::ARGB, logoWidth, logoHeight, true);
    juce::Graphics g (image);

    // Laid out large, then scaled so the letters' own outline fills the picture.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (VantrellTypography::Fonts::get().medium (100.0f), "Vantrell", 0.0f, 0.0f);
    const auto ink = glyphs.getBoundingBox (0, -1, true);
    const auto scale = juce::jmin (((float) logoWidth - 2.0f * margin) / ink.getWidth(),
        ((float) logoHeight - 2.0f * margin) / ink.getHeight());

    g.setColour (juce::Colours::white);
    glyphs.draw (g, juce::AffineTransform::translation (-ink.getCentreX(), -ink.getCentreY()).scaled (scale).translated ((float) logoWidth * 0.5f, (float) logoHeight * 0.5f));
    return image;
}

// Keeps only the header, image-data and end chunks: the picture needs nothing
// else, and the writer's significant-bits chunk would only add bytes.
juce::MemoryBlock withEssentialChunksOnly (const juce::MemoryBlock& png)
{
    constexpr size_t signatureSize = 8;
    const auto* bytes = static_cast<const juce::uint8*> (png.getData());
    juce::MemoryBlock result (bytes, signatureSize);

    for (size_t pos = signatureSize; pos + 12 <= png.getSize();)
    {
        const auto length = (size_t) juce::ByteOrder::bigEndianInt (bytes + pos);
        const juce::String type (reinterpret_cast<const char*> (bytes + pos + 4), 4);
        const auto chunkSize = length + 12; // length, type and checksum around the data

        if (type == "IHDR" || type == "IDAT" || type == "IEND")
            result.append (bytes + pos, chunkSize);

        pos += chunkSize;
    }

    return result;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: KestrovaLogoTool <output.png>\n";
        return 1;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (drawWordmark(), png))
        return 1;

    const auto logo = withEssentialChunksOnly (png.getMemoryBlock());
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    return output.replaceWithData (logo.getData(), logo.getSize()) ? 0 : 1;
}
