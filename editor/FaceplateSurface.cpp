#include "editor/FaceplateSurface.h"

#include "kit/DrumlacePalette.h"

namespace KestrovaGUI
{
void FaceplateSurface::paintVignette (juce::Graphics& g) const
{
    const auto area = bounds.toFloat();
    const auto base = DrumlacePalette::backgroundOuter;
    const auto centreX = area.getX() + area.getWidth() * 0.5f;

    // Centred a tenth of the height above the top edge, reaching the bottom edge.
    g.setGradientFill (juce::ColourGradient (base.brighter (0.06f),
        centreX,
        area.getY() - 0.1f * area.getHeight(),
        base.darker (0.15f),
        centreX,
        area.getY() + area.getHeight(),
        true));
    g.fillAll();
}
} // namespace KestrovaGUI
