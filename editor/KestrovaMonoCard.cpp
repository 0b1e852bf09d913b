#include "editor/KestrovaMonoCard.h"

#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"

namespace KestrovaGUI
{
namespace
{
    // Set at load after the palette entry it copies, which the include above defines first.
    const juce::Colour kMonoLampColour = DrumlacePalette::contourTransparent;

    // The lens's own glass: a dark body shaded top to bottom, a near-black well and a face.
    const juce::Colour lensBodyTop { 0xff3a3e45 };
    const juce::Colour lensBodyMiddle { 0xff26292f };
    const juce::Colour lensBodyBottom { 0xff191b1f };
    const juce::Colour lensOutline { 0xd90a0b0d };
    const juce::Colour lensWell { 0xff0c0d10 };
    const juce::Colour lensFaceCentre { 0xff1b1d22 };
    const juce::Colour lensFaceEdge { 0xff101216 };

    // The lamp eases by this share of the remaining way each tick and rests once this close.
    constexpr float lampEasing = 0.25f;
    constexpr float lampRest = 0.001f;
    // The lens repaints for glow changes of at least this much.
    constexpr float glowStep = 0.002f;

    // A nominal 50 px lens between the label strip and an empty foot, grown by 6 px all round for its glow.
    constexpr int labelStrip = 21, footStrip = 18, lensSize = 50, glowMargin = 6;

    // The lower-left rim light runs from just left of the bottom round to the upper
    // left, in radians clockwise from twelve o'clock (1.08π to 1.72π).
    constexpr float rimLightFrom = 3.3929203f, rimLightTo = 5.4035397f;

    void fillCircle (juce::Graphics& g, juce::Point<float> centre, float radius)
    {
        g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
    }
} // namespace

MonoCard::MonoCard (juce::AudioProcessorValueTreeState& parametersToUse, const juce::String& parameterIDToUse, const juce::String& help)
    : parameters (parametersToUse)
    , parameterID (parameterIDToUse)
{
    isOn = parameterIsOn();
    lamp = isOn ? 1.0f : 0.0f;

    addChildComponent (attachedToggle);
    attachedToggle.setVisible (false);
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, parameterID, attachedToggle);

    lens.setTooltip (help);
    // The attachment turns the flip into one complete gesture: one click, one undo step.
    // The lens itself follows the parameter on the next tick.
    lens.onClick = [this]
    { attachedToggle.setToggleState (! attachedToggle.getToggleState(), juce::sendNotificationSync); };
    lens.setTitle ("Mono");
    lens.setDescription (help);
    lens.setToggleable (true);
    lens.setToggleState (isOn, juce::dontSendNotification);
    updateLensGlow();
    addAndMakeVisible (lens);

    startTimer (33);
}

MonoCard::~MonoCard()
{
    stopTimer();
}

bool MonoCard::parameterIsOn() const
{
    const auto* raw = parameters.getRawParameterValue (parameterID);
    return raw != nullptr && raw->load() >= 0.5f;
}

void MonoCard::updateLensGlow()
{
    const auto g = juce::jlimit (0.0f, 1.0f, lamp);
    if (std::abs (g - lens.glow) >= glowStep)
    {
        lens.glow = g;
        lens.repaint();
    }
}

void MonoCard::timerCallback()
{
    const auto on = parameterIsOn();
    if (on != isOn)
    {
        isOn = on;
        lens.setToggleState (on, juce::dontSendNotification);
        repaint();
    }

    const auto target = isOn ? 1.0f : 0.0f;
    if (std::abs (target - lamp) < lampRest)
        return;

    lamp += lampEasing * (target - lamp);
    if (std::abs (target - lamp) < lampRest)
        lamp = target;

    updateLensGlow();
    repaint();
}

void MonoCard::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    attachedToggle.setBounds (0, 0, 0, 0);

    const auto t = juce::jmin (h, labelStrip);
    const auto rest = h - t;
    const auto foot = juce::jmin (rest, footStrip);
    const auto side = lensSize + 2 * glowMargin;
    lens.setBounds ((w - lensSize) / 2 - glowMargin, t + (rest - foot - lensSize) / 2 - glowMargin, side, side);
}

void MonoCard::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    g.setFont (Fonts::get().medium (10.5f).withExtraKerningFactor (0.16f));
    g.setColour (DrumlacePalette::faceplateLabel.interpolatedWith (kMonoLampColour, lamp));
    g.drawText ("MONO", juce::Rectangle<int> (2, 4, juce::jmax (0, w - 4), juce::jmin (17, juce::jmax (0, h - 4))), juce::Justification::centred, true);
}

MonoCard::ModeButton::ModeButton()
    : juce::Button ("MONO")
    , lampColour (kMonoLampColour)
{
    setClickingTogglesState (false);
    setWantsKeyboardFocus (true);
    // The lens draws its own ring, and only for focus that did not come from a click.
    setHasFocusOutline (false);
}

MonoCard::ModeButton::~ModeButton() = default;

void MonoCard::ModeButton::focusGained (FocusChangeType cause)
{
    keyboardFocus = cause != focusChangedByMouseClick;
    repaint();
}

void MonoCard::ModeButton::focusLost (FocusChangeType)
{
    keyboardFocus = false;
    repaint();
}

std::unique_ptr<juce::AccessibilityHandler> MonoCard::ModeButton::createAccessibilityHandler()
{
    // A toggle whose checked state is the parameter's (through the lens's mirrored
    // state), and whose press and toggle click the lens as the mouse would.
    class LensToggleHandler : public juce::AccessibilityHandler
    {
    public:
        explicit LensToggleHandler (ModeButton& lensToWrap)
            : juce::AccessibilityHandler (lensToWrap,
                juce::AccessibilityRole::toggleButton,
                juce::AccessibilityActions()
                    .addAction (juce::AccessibilityActionType::press, [&lensToWrap]
                        { lensToWrap.triggerClick(); })
                    .addAction (juce::AccessibilityActionType::toggle, [&lensToWrap]
                        { lensToWrap.triggerClick(); }))
            , lens (lensToWrap)
        {
        }

        ~LensToggleHandler() override = default;

        juce::String getTitle() const override { return lens.getTitle(); }

        juce::AccessibleState getCurrentState() const override
        {
            const auto state = juce::AccessibilityHandler::getCurrentState().withCheckable();
            return lens.getToggleState() ? state.withChecked() : state;
        }

    private:
        ModeButton& lens;
    };

    return std::make_unique<LensToggleHandler> (*this);
}

void MonoCard::ModeButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto hover = shouldDrawButtonAsHighlighted ? 1.0f : 0.0f;
    const auto press = shouldDrawButtonAsDown ? 1.0f : 0.0f;
    const auto gamma = glow;
    const auto lampLit = gamma > 0.01f;

    // A centred square of side s - 12, less 2 px all round.
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto s = juce::jmin (width, height);
    const auto d = juce::jmax (0.0f, s - 16.0f);
    const auto x0 = (width - (s - 12.0f)) / 2.0f + 2.0f;
    const auto y0 = (height - (s - 12.0f)) / 2.0f + 2.0f;
    const auto r = d / 2.0f;
    const juce::Point<float> c (x0 + r, y0 + r);

    // A lens too small for a halo has none, which also keeps r / bigR defined.
    const auto bigR = juce::jmin (0.5f * s, 1.34f * r);
    if (lampLit && bigR > 0.0f)
    {
        juce::ColourGradient halo (lampColour.withAlpha (0.13f * gamma), c, juce::Colours::transparentBlack, { c.x + bigR, c.y }, true);
        halo.addColour (juce::jlimit (0.01f, 0.99f, r / bigR), lampColour.withAlpha (0.115f * gamma));
        g.setGradientFill (halo);
        fillCircle (g, c, bigR);
    }

    juce::ColourGradient body (lensBodyTop.brighter (0.1f * hover), c.x, y0, lensBodyBottom, c.x, y0 + d, false);
    body.addColour (0.55, lensBodyMiddle);
    g.setGradientFill (body);
    g.fillEllipse (x0, y0, d, d);

    const auto inset = juce::jmax (0.0f, d - 1.0f);
    g.setColour (lensOutline);
    g.drawEllipse (x0 + 0.5f, y0 + 0.5f, inset, inset, 1.0f);

    const auto r2 = 0.74f * r;
    g.setColour (lensWell);
    fillCircle (g, c, r2);

    juce::Path rimLight;
    rimLight.addCentredArc (c.x, c.y, r2 + 0.8f, r2 + 0.8f, 0.0f, rimLightFrom, rimLightTo, true);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x21));
    g.strokePath (rimLight, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The face shrinks slightly while pressed.
    const auto lensR = r2 * (0.9f - 0.05f * press);
    juce::ColourGradient face (lensFaceCentre.interpolatedWith (lampColour.brighter (0.3f), 0.92f * gamma), c.x, c.y - 0.1f * lensR, lensFaceEdge.interpolatedWith (lampColour, 0.35f * gamma), c.x, c.y + lensR, true);
    face.addColour (0.62, lensFaceCentre.interpolatedWith (lampColour, 0.7f * gamma));
    g.setGradientFill (face);
    fillCircle (g, c, lensR);
    if (shouldDrawButtonAsDown)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x33));
        fillCircle (g, c, lensR);
    }

    g.setColour (lampLit ? lampColour.withAlpha (0.28f + 0.3f * gamma) : juce::Colours::white.withAlpha (0.1f + 0.06f * hover));
    g.drawEllipse (c.x - lensR, c.y - lensR, 2.0f * lensR, 2.0f * lensR, 1.0f);

    const auto hr = 0.3f * lensR;
    const juce::Point<float> h (c.x - 0.34f * lensR, c.y - 0.4f * lensR);
    juce::ColourGradient highlight (juce::Colours::white.withAlpha (0.26f + 0.08f * gamma), h, juce::Colours::white.withAlpha (0.0f), { h.x + hr, h.y + hr }, true);
    g.setGradientFill (highlight);
    fillCircle (g, h, hr);

    if (keyboardFocus && hasKeyboardFocus (false))
    {
        const auto side = juce::jmax (0.0f, d + 3.0f);
        g.setColour (lampColour.withAlpha ((juce::uint8) 0x8c));
        g.drawEllipse (x0 - 1.5f, y0 - 1.5f, side, side, 1.2f);
    }
}
} // namespace KestrovaGUI
