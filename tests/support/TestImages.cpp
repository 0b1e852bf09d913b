/*
 * Helpers for image tests: writing a PNG for a person to inspect, painting a component over a
 * backdrop, and comparing images or colours.
 */
#include "support/TestImages.h"

namespace TestImages
{
void save (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (KESTROVA_TEST_OUTPUT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // Removed first, since a FileOutputStream writes after a file's existing contents.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

juce::Image paint (juce::Component& component, juce::Colour backdrop)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    component.paintEntireComponent (g, false);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

int distance (juce::Colour a, juce::Colour b)
{
    // The largest single-channel difference: (255, 0, 0) against (250, 3, 0) at equal alpha gives
    // 5.
    return juce::jmax (std::abs (a.getRed() - b.getRed()),
        std::abs (a.getGreen() - b.getGreen()),
        std::abs (a.getBlue() - b.getBlue()),
        std::abs (a.getAlpha() - b.getAlpha()));
}
} // namespace TestImages
