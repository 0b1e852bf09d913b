#include "FaceplateFinder.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{
// The faceplate's range: its darkest vignette colour less a margin, up to a dot at its
// strongest over the lightest vignette colour. The vignette is neutral grey and the dots'
// faint cyan tint moves a channel by at most 3; the Standalone's dark frame is blue-grey,
// its channels 12 or more apart, and pure black is not in the range.
constexpr int kDarkest = 0x05;
constexpr int kLightest = 0x30;
constexpr int kLargestTint = 4;

bool isFaceplate (juce::Colour colour)
{
    const auto lowest = juce::jmin (colour.getRed(), colour.getGreen(), colour.getBlue());
    const auto highest = juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue());
    return lowest >= kDarkest && highest <= kLightest && highest - lowest <= kLargestTint;
}

// The grey level of the plain faceplate around a point: the median of a short row, so
// that a dot of the texture on it does not count.
int greyAround (const juce::Image& image, int x, int y)
{
    std::vector<int> levels;

    for (int dx = -4; dx <= 4; ++dx)
        levels.push_back (image.getPixelAt (x + dx, y).getGreen());

    std::nth_element (levels.begin(), levels.begin() + 4, levels.end());
    return levels[4];
}
} // namespace

namespace FaceplateFinder
{
juce::Rectangle<int> findView (const juce::Image& window)
{
    // The middle of the view's bottom edge: the first faceplate pixel up from the bottom.
    auto bottom = window.getHeight() - 1;

    while (bottom >= 0 && ! isFaceplate (window.getPixelAt (window.getWidth() / 2, bottom)))
        --bottom;

    // A row above the resize corner that the view may draw at its bottom right. The view's
    // left and right edges are the first faceplate pixels in from the window's sides.
    const auto row = bottom - 40;

    if (row < 0)
        return {};

    auto left = 0;
    auto right = window.getWidth() - 1;

    while (left < right && ! isFaceplate (window.getPixelAt (left, row)))
        ++left;

    while (right > left && ! isFaceplate (window.getPixelAt (right, row)))
        --right;

    // Up the left margin, two pixels in, to the top edge.
    auto top = row;

    while (top > 0 && isFaceplate (window.getPixelAt (left + 2, top - 1)))
        --top;

    return juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

juce::StringArray check (const juce::Image& window, juce::Rectangle<int> view)
{
    juce::StringArray problems;
    std::set<juce::uint32> colours;
    int faceplatePixels = 0, blackPixels = 0, lightPixels = 0;

    for (int y = view.getY(); y < view.getBottom(); ++y)
    {
        for (int x = view.getX(); x < view.getRight(); ++x)
        {
            const auto colour = window.getPixelAt (x, y);
            colours.insert (colour.getARGB());
            faceplatePixels += isFaceplate (colour) ? 1 : 0;
            blackPixels += colour.getARGB() == 0xff000000 ? 1 : 0;
            lightPixels += colour.getBrightness() > 0.5f ? 1 : 0;
        }
    }

    const auto area = view.getWidth() * view.getHeight();

    if (blackPixels > area / 2)
        problems.add ("the view is mostly black");

    if (lightPixels > area / 2)
        problems.add ("the view is mostly light, not the dark faceplate");

    if (faceplatePixels < area / 3)
        problems.add ("only " + juce::String (100 * faceplatePixels / juce::jmax (1, area)) + " % of the view is faceplate");

    // The faceplate alone, with its gradient and texture, has dozens of shades; the
    // controls on it add many more.
    if (colours.size() < 100)
        problems.add ("the view has only " + juce::String ((int) colours.size()) + " colours: it is blank");

    // The vignette: lighter at the top middle than at the bottom middle.
    const auto topMiddle = greyAround (window, view.getCentreX(), view.getY() + 3);
    const auto bottomMiddle = greyAround (window, view.getCentreX(), view.getBottom() - 4);

    if (topMiddle - bottomMiddle < 6)
        problems.add ("no vignette: grey " + juce::String::toHexString (topMiddle) + " at the top middle, "
                      + juce::String::toHexString (bottomMiddle) + " at the bottom middle");

    return problems;
}
} // namespace FaceplateFinder
