#include "kit/VantrellBrandHeader.h"

#include "kit/VantrellCoreLogoData.h"
#include "kit/VantrellGUIPalette.h"
#include "kit/VantrellTypographyFonts.h"

namespace
{
constexpr float logoLeft = 18.0f;
// The logo takes this share of the header's height, centred vertically.
constexpr float logoHeightShare = 0.55f;
} // namespace

VantrellBrandHeader::VantrellBrandHeader (const juce::String& titleToShow)
    : title (titleToShow)
{
}

VantrellBrandHeader::~VantrellBrandHeader() = default;

const juce::Image& VantrellBrandHeader::getCanonicalLogoImage()
{
    // A picture that fails to decode stays invalid, and headers then show only the title.
    static const juce::Image canonical = juce::ImageFileFormat::loadFrom (VantrellCoreLogoData::pngData,
        (size_t) VantrellCoreLogoData::pngDataSize);
    return canonical;
}

juce::Rectangle<float> VantrellBrandHeader::getLogoBounds() const
{
    const auto& logo = getCanonicalLogoImage();
    if (! logo.isValid())
        return {};

    // The width follows the picture's own aspect ratio, so any logo size fits.
    const auto headerHeight = (float) getHeight();
    const auto height = logoHeightShare * headerHeight;
    const auto width = ((float) logo.getWidth() / (float) logo.getHeight()) * height;
    return { logoLeft, 0.5f * headerHeight - 0.5f * height, width, height };
}

void VantrellBrandHeader::paint (juce::Graphics& g)
{
    const juce::Graphics::ScopedSaveState savedState (g);

    if (const auto& logo = getCanonicalLogoImage(); logo.isValid())
    {
        const auto bounds = getLogoBounds();
        // Opaque white, so the picture is drawn at full opacity in its own colours.
        g.setColour (juce::Colours::white);
        g.drawImage (logo,
            (int) bounds.getX(),
            (int) bounds.getY(),
            (int) bounds.getWidth(),
            (int) bounds.getHeight(),
            0,
            0,
            logo.getWidth(),
            logo.getHeight(),
            false);
    }

    g.setColour (VantrellGUIPalette::textPrimary);
    g.setFont (VantrellTypography::Fonts::get().medium (24.0f).withExtraKerningFactor (0.08f));
    g.drawText (title, getLocalBounds().toFloat(), juce::Justification::centred, true);
}
