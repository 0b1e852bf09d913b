#include "editor/UndoRedoButton.h"

#include "editor/HeaderButtonInput.h"
#include "editor/PressableAccessibility.h"
#include "kit/DrumlacePalette.h"

namespace
{
// The arc runs clockwise from the upper right, through the bottom, to the upper
// left, leaving a gap at twelve o'clock where the head sits (angles from twelve
// o'clock, as juce::Path::addCentredArc measures them: 0.3π and 1.7π).
constexpr float arcStart = 0.9424779f;
constexpr float arcEnd = 5.340708f;
// The arc's start, on a circle of radius 1: (sin 0.3π, −cos 0.3π).
constexpr float startX = 0.809017f;
constexpr float startY = -0.587785f;

constexpr float radiusShare = 0.3f;
constexpr float headShare = 0.62f;
constexpr float strokeThickness = 1.3f;
const juce::uint8 disabledAlpha = 0x73;

// A triangle whose tip points down just below the arc's start and whose base lies
// above it, so the arrow reads as turning back on itself.
juce::Path arrowHead (float radius)
{
    const auto a = headShare * radius;
    const juce::Point<float> start (startX * radius, startY * radius);
    juce::Path head;
    head.addTriangle (start.x,
        start.y + 0.55f * a,
        start.x - 0.72f * a,
        start.y - 0.3f * a,
        start.x + 0.72f * a,
        start.y - 0.3f * a);
    return head;
}
} // namespace

namespace KestrovaGUI
{
UndoRedoButton::UndoRedoButton() { setWantsKeyboardFocus (true); }

UndoRedoButton::~UndoRedoButton() = default;

void UndoRedoButton::mouseEnter (const juce::MouseEvent&) { repaint(); }

void UndoRedoButton::mouseExit (const juce::MouseEvent&) { repaint(); }

void UndoRedoButton::mouseUp (const juce::MouseEvent& e)
{
    if (HeaderButtonInput::isReleaseInside (e, *this))
        press();
}

void UndoRedoButton::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto radius = radiusShare * juce::jmin (width, height);

    auto colour = DrumlacePalette::faceplateLabel;
    if (! isEnabled())
        colour = DrumlacePalette::textMuted.withAlpha (disabledAlpha);
    else if (isMouseOver (false))
        colour = DrumlacePalette::textPrimary;

    juce::Path arc;
    arc.addCentredArc (0.0f, 0.0f, radius, radius, 0.0f, arcStart, arcEnd, true);

    // Both shapes are built around the origin, so redo is the same shapes mirrored left to right.
    const auto centreX = width / 2.0f;
    const auto centreY = height / 2.0f;
    const auto transform = isRedo ? juce::AffineTransform (-1.0f, 0.0f, centreX, 0.0f, 1.0f, centreY)
                                  : juce::AffineTransform::translation (centreX, centreY);

    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (strokeThickness, juce::PathStrokeType::curved, juce::PathStrokeType::butt), transform);
    g.fillPath (arrowHead (radius), transform);
}

bool UndoRedoButton::keyPressed (const juce::KeyPress& key)
{
    return HeaderButtonInput::isPressKey (key) && press();
}

std::unique_ptr<juce::AccessibilityHandler> UndoRedoButton::createAccessibilityHandler()
{
    return std::make_unique<PressableAccessibility> (*this, [this]
        { press(); });
}

bool UndoRedoButton::press()
{
    if (! isEnabled() || ! onClick)
        return false;

    onClick();
    return true;
}
} // namespace KestrovaGUI
