#include "editor/KestrovaParameterCard.h"

#include "kit/DrumlacePalette.h"
#include "kit/Fonts.h"

namespace KestrovaGUI
{
namespace
{
    // The knobs turn from lower left over the top to lower right.
    constexpr float rotaryStart = 0.75f * juce::MathConstants<float>::pi;
    constexpr float rotaryEnd = 2.25f * juce::MathConstants<float>::pi;

    // The readout stays this many ticks after the last activity, then fades by fadeStep a tick.
    constexpr int holdTicksAfterActivity = 22;
    constexpr float fadeStep = 0.1f;

    // Arrow keys move by these shares of the knob's travel; Shift drags this much finer.
    constexpr double keyStep = 0.01;
    constexpr double fineKeyStep = 0.001;
    constexpr int fineDragFactor = 5;

    // The strips above and below the knob, in the standard and the compact card.
    constexpr int titleStrip = 17, compactTitleStrip = 14;
    constexpr int readoutStrip = 18, compactReadoutStrip = 16;
    // The compact card's knob strip starts below a slightly taller title gap.
    constexpr int compactKnobTop = 18, compactKnobWidth = 92, compactKnobHeight = 52;
    constexpr int valueEditorWidth = 96;
    // The knob's body sits this far inside the slider (the look-and-feel's margin).
    constexpr float knobInset = 6.0f;
    constexpr float focusRingGap = 9.5f;

    // "LOW SPLIT" reads as "Low Split" to assistive technology.
    juce::String titleCase (const juce::String& label)
    {
        juce::StringArray pieces;
        pieces.addTokens (label.toLowerCase(), " ", "");

        for (auto& piece : pieces)
            piece = piece.substring (0, 1).toUpperCase() + piece.substring (1);

        return pieces.joinIntoString (" ");
    }
} // namespace

ParameterCard::ParameterCard (juce::AudioProcessorValueTreeState& state, Config configToUse)
    : config (std::move (configToUse))
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRotaryParameters (rotaryStart, rotaryEnd, true);
    if (config.help.isNotEmpty())
        slider.setTooltip (config.help);

    // Installed before the attachment, so that its first synchronisation wakes the readout.
    slider.onDragStart = [this]
    {
        dragging = true;
        wakeReadout();
    };
    slider.onDragEnd = [this]
    {
        dragging = false;
        wakeReadout();
    };
    slider.onValueChange = [this]
    { wakeReadout(); };

    // A click on the card around the knob would otherwise pass the focus to the
    // knob as a focus not taken by a press on it, and draw its ring.
    setMouseClickGrabsKeyboardFocus (false);
    addAndMakeVisible (slider);
    slider.addMouseListener (this, false);

    slider.setTitle (titleCase (config.label));
    slider.setDescription (config.help);
    slider.setWantsKeyboardFocus (true);
    slider.addKeyListener (this);

    baseDragPx = slider.getMouseDragSensitivity();

    if (auto* parameter = state.getParameter (config.parameterID))
    {
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, config.parameterID, slider);
        unitLabel = parameter->getLabel();
        const auto& range = parameter->getNormalisableRange();
        showPlus = range.start < 0.0f && range.end > 0.0f;
    }

    startTimer (33);
}

ParameterCard::~ParameterCard()
{
    slider.removeKeyListener (this);
    slider.removeMouseListener (this);
    stopTimer();
}

bool ParameterCard::isCompact() const { return config.style == 1; }

void ParameterCard::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (isCompact())
    {
        const auto t = juce::jmin (h, compactKnobTop);
        const auto width = juce::jmin (w, compactKnobWidth);
        const auto strip = juce::jmin (h - t, compactKnobHeight);
        slider.setBounds ((w - width) / 2, t + (strip - compactKnobHeight) / 2, width, compactKnobHeight);
    }
    else
    {
        // The card's area less 4 px all round, less the title and readout strips, less 2 px at the sides.
        const auto hh = juce::jmax (h - 8, 0);
        const auto a = juce::jmin (hh, titleStrip);
        const auto b = juce::jmin (hh - a, readoutStrip);
        slider.setBounds (6, 4 + a, juce::jmax (w - 12, 0), hh - a - b);
    }

    if (valueEditor != nullptr)
        valueEditor->setBounds (valueEditorBounds());
}

juce::Rectangle<int> ParameterCard::valueEditorBounds() const
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto eh = isCompact() ? compactReadoutStrip : readoutStrip;
    const auto ew = juce::jmin (w, valueEditorWidth);
    const auto strip = juce::jmin (h, eh);
    return { (w - ew) / 2, h - strip + (strip - eh) / 2, ew, eh };
}

// The square the look-and-feel draws the knob's body in.
juce::Rectangle<float> ParameterCard::knobSquare() const
{
    const auto area = slider.getBounds().toFloat();
    const auto w = juce::jmax (area.getWidth() - 2.0f * knobInset, 0.0f);
    const auto h = juce::jmax (area.getHeight() - 2.0f * knobInset, 0.0f);
    const auto d = juce::jmin (w, h);
    return { area.getX() + knobInset + (w - d) / 2.0f, area.getY() + knobInset + (h - d) / 2.0f, d, d };
}

void ParameterCard::paint (juce::Graphics& g)
{
    const auto compact = isCompact();
    const auto titleH = juce::jmin (getHeight(), compact ? compactTitleStrip : titleStrip);
    const auto readoutH = juce::jmin (getHeight() - titleH, compact ? compactReadoutStrip : readoutStrip);

    paintGlow (g, knobSquare());

    g.setFont (Fonts::get().medium (compact ? 9.0f : 10.5f).withExtraKerningFactor (0.16f));
    g.setColour (DrumlacePalette::faceplateLabel);
    g.drawText (config.label, juce::Rectangle<int> (0, 0, getWidth(), titleH), juce::Justification::centred, true);

    if (valueAlpha > 0.001f && valueEditor == nullptr)
    {
        g.setFont (Fonts::monospace (compact ? 11.0f : 12.5f));
        g.setColour (DrumlacePalette::textPrimary.withAlpha (valueAlpha));
        g.drawText (readoutText(), juce::Rectangle<int> (0, getHeight() - readoutH, getWidth(), readoutH), juce::Justification::centred, true);
    }
}

// A pink ring around the knob, transparent inside, brightest a little before the
// middle of its band and fading to nothing at its outer edge, which stays clear
// of the strips and the card's sides.
void ParameterCard::paintGlow (juce::Graphics& g, juce::Rectangle<float> square) const
{
    const auto* activity = slider.getProperties().getVarPointer (kActivityKey);
    if (activity == nullptr)
        return;

    const auto a = juce::jlimit (0.0f, 1.0f, (float) (double) *activity);
    if (a <= 0.0f)
        return;

    const auto compact = isCompact();
    const auto r = square.getWidth() / 2.0f;
    const auto c = square.getCentre();
    const auto h = (float) getHeight();
    const auto m = juce::jmin (c.y - (float) (compact ? compactTitleStrip : titleStrip),
        (h - (float) (compact ? compactReadoutStrip : readoutStrip)) - c.y,
        (float) getWidth() - c.x,
        c.x);
    const auto outer = juce::jmin (r + 6.5f + 4.5f * a, m - 1.0f);
    const auto inner = r + 2.2f;
    if (! (outer > inner + 1.0f))
        return;

    const auto peak = 0.58f * a;
    juce::ColourGradient ring (kGlowColour.withAlpha (0.0f), c, kGlowColour.withAlpha (0.0f), { c.x + outer, c.y }, true);
    ring.addColour (inner / outer, kGlowColour.withAlpha (0.0f));

    // Shares of the band between inner and outer, and the ring's opacity there.
    constexpr std::pair<float, float> profile[] = {
        { 0.12f, 0.17f }, { 0.25f, 0.52f }, { 0.38f, 0.86f }, { 0.48f, 1.0f }, { 0.62f, 0.83f }, { 0.76f, 0.52f }, { 0.88f, 0.24f }, { 1.0f, 0.0f }
    };
    for (const auto& [share, opacity] : profile)
        ring.addColour ((inner + share * (outer - inner)) / outer, kGlowColour.withAlpha (opacity * peak));

    g.setGradientFill (ring);
    g.fillEllipse (c.x - outer, c.y - outer, 2.0f * outer, 2.0f * outer);
}

juce::String ParameterCard::readoutText()
{
    const auto value = slider.getValue();
    auto text = slider.getTextFromValue (value);

    if (showPlus && value > 0.0)
        text = "+" + text;

    if (unitLabel.isNotEmpty())
        text += unitLabel.startsWithChar (':') ? unitLabel : " " + unitLabel;

    return text;
}

void ParameterCard::paintOverChildren (juce::Graphics& g)
{
    if (! showFocusRing)
        return;

    const auto square = knobSquare();
    const auto side = juce::jmax (square.getWidth() + 2.0f * focusRingGap, 0.0f);
    g.setColour (DrumlacePalette::faceplateLabel.withAlpha ((juce::uint8) 0x8c));
    g.drawEllipse (square.getX() - focusRingGap, square.getY() - focusRingGap, side, side, 1.2f);
}

void ParameterCard::wakeReadout()
{
    valueAlpha = 1.0f;
    holdTicks = holdTicksAfterActivity;
    repaint();
}

void ParameterCard::timerCallback()
{
    if (dragging || isMouseOver (true) || valueEditor != nullptr)
    {
        holdTicks = holdTicksAfterActivity;
        if (valueAlpha < 1.0f)
        {
            valueAlpha = 1.0f;
            repaint();
        }
    }
    else if (holdTicks > 0)
    {
        --holdTicks;
    }
    else if (valueAlpha > 0.0f)
    {
        valueAlpha = juce::jmax (valueAlpha - fadeStep, 0.0f);
        repaint();
    }

    auto ring = false;
    if (slider.hasKeyboardFocus (false))
        ring = ! focusFromMouse;
    else
        focusFromMouse = false;

    if (ring != showFocusRing)
    {
        showFocusRing = ring;
        repaint();
    }
}

void ParameterCard::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        openValueEditor();

    if (e.eventComponent == &slider)
    {
        focusFromMouse = true;
        // The slider reads this on every movement, so the choice made at the press holds for the whole drag.
        slider.setMouseDragSensitivity (e.mods.isShiftDown() ? fineDragFactor * baseDragPx : baseDragPx);
    }
}

bool ParameterCard::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    if (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;

    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        openValueEditor();
        return true;
    }

    double direction = 0.0;
    if (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::rightKey))
        direction = 1.0;
    else if (key.isKeyCode (juce::KeyPress::downKey) || key.isKeyCode (juce::KeyPress::leftKey))
        direction = -1.0;
    else
        return false;

    // Steps are shares of the knob's travel, skew included; the slider snaps to the interval.
    const auto step = mods.isShiftDown() ? fineKeyStep : keyStep;
    const auto p = juce::jlimit (0.0, 1.0, slider.valueToProportionOfLength (slider.getValue()));
    const auto next = juce::jlimit (0.0, 1.0, p + direction * step);

    // One drag per key press: the host sees one gesture, the undo history one step.
    const juce::Slider::ScopedDragNotification drag (slider);
    slider.setValue (slider.proportionOfLengthToValue (next), juce::sendNotificationSync);
    wakeReadout();
    return true;
}

void ParameterCard::openValueEditor()
{
    if (valueEditor != nullptr)
        return;

    valueEditor = std::make_unique<juce::TextEditor> (juce::String());
    auto& editor = *valueEditor;
    editor.setFont (Fonts::monospace (isCompact() ? 11.0f : 12.5f));
    editor.setJustification (juce::Justification::centred);
    editor.setBorder (juce::BorderSize<int> (1));
    editor.setColour (juce::TextEditor::backgroundColourId, DrumlacePalette::backgroundPanel);
    editor.setColour (juce::TextEditor::outlineColourId, DrumlacePalette::accent);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, DrumlacePalette::accent);
    editor.setColour (juce::TextEditor::textColourId, DrumlacePalette::textPrimary);
    editor.setColour (juce::TextEditor::highlightColourId, DrumlacePalette::accent.withAlpha ((juce::uint8) 0x59));
    editor.setTitle (slider.getTitle() + " value");
    editor.setText (slider.getTextFromValue (slider.getValue()), false);
    editor.setSelectAllWhenFocused (true);

    editor.onReturnKey = [this]
    { closeValueEditor (true, true); };
    editor.onEscapeKey = [this]
    { closeValueEditor (false, true); };
    // Wherever the focus went, it stays there; the card may be gone by the time this runs.
    editor.onFocusLost = [this]
    {
        juce::MessageManager::callAsync ([card = juce::Component::SafePointer<ParameterCard> (this)]
            {
            if (card != nullptr)
                card->closeValueEditor (true, false); });
    };

    addAndMakeVisible (editor);
    editor.setBounds (valueEditorBounds());
    editor.grabKeyboardFocus();
    editor.selectAll();
    repaint();
}

void ParameterCard::closeValueEditor (bool commit, bool refocus)
{
    if (valueEditor == nullptr)
        return;

    const auto text = valueEditor->getText();
    valueEditor.reset();

    if (refocus && slider.isShowing())
        slider.grabKeyboardFocus();

    if (commit && text.isNotEmpty())
    {
        // The parameter reads the leading number in its unit, holds it in range and snaps it; one undo step.
        const juce::Slider::ScopedDragNotification drag (slider);
        slider.setValue (slider.getValueFromText (text), juce::sendNotificationSync);
    }

    wakeReadout();
}
} // namespace KestrovaGUI
