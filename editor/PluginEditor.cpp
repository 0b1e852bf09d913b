#include "editor/PluginEditor.h"

#include "editor/FaceplateSurface.h"
#include "editor/UrlLauncher.h"
#include "engine/KestrovaParameters.h"
#include "kit/KestrovaProductInfo.h"
#include "kit/VantrellBrandHeader.h"

namespace
{
// The canvas's design size; the window shows it at 1.0 to 1.4 times.
constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 480;
constexpr float kLargestScale = 1.4f;
} // namespace

TheKestrovaAudioProcessorEditor::TheKestrovaAudioProcessorEditor (TheKestrovaAudioProcessor& processor)
    : juce::AudioProcessorEditor (processor)
    , processorRef (processor)
{
    setLookAndFeel (&knobLookAndFeel);

    nativeContent.setComponentID ("nativeContent");
    addAndMakeVisible (nativeContent);

    // The first child of the canvas, so that every later control lies above it.
    brandHeader = std::make_unique<VantrellBrandHeader> ("THE KESTROVA.");
    brandHeader->setComponentID ("header");
    nativeContent.addAndMakeVisible (*brandHeader);

    undoButton.setComponentID ("undo");
    undoButton.setTitle ("Undo");
    undoButton.setTooltip ("Undo the last change. One drag, typed value or reset counts as a single step.");
    undoButton.onClick = [this]
    { processorRef.undoManager.undo(); };
    nativeContent.addAndMakeVisible (undoButton);

    redoButton.isRedo = true;
    redoButton.setComponentID ("redo");
    redoButton.setTitle ("Redo");
    redoButton.setTooltip ("Redo the last undone parameter change.");
    redoButton.onClick = [this]
    { processorRef.undoManager.redo(); };
    nativeContent.addAndMakeVisible (redoButton);

    abCompareButton.setComponentID ("abCompare");
    abCompareButton.setTitle ("A/B compare");
    abCompareButton.setTooltip ("A/B compare. Click to flip between two independent settings. Edits apply to whichever is active; Bypass and Mono stay put.");
    // The button shows the new slot at once, and the timer then finds no change to act on.
    abCompareButton.onClick = [this]
    {
        processorRef.toggleABSlot();
        showActiveSlot();
    };
    nativeContent.addAndMakeVisible (abCompareButton);

    bypassButton.setTooltip ("Compares processed against unprocessed output, crossfading over 15 ms so the switch never clicks. "
                             "Processing keeps running underneath, so re-engaging is seamless. Your DAW's own bypass control "
                             "drives this same switch.");
    bypassButton.getProperties().set ("vantrellBypassStyle", true);
    bypassButton.setTitle ("Bypass");
    bypassButton.setComponentID ("bypass");
    nativeContent.addAndMakeVisible (bypassButton);
    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (processorRef.parameterTree, KestrovaParameters::ID::bypass, bypassButton);
    bypassRaw = processorRef.parameterTree.getRawParameterValue (KestrovaParameters::ID::bypass);
    lastBypassed = bypassRaw != nullptr && bypassRaw->load() >= 0.5f;

    presetSelector.setComponentID ("presetSelector");
    nativeContent.addAndMakeVisible (presetSelector);

    responseDisplay.setComponentID ("display");
    nativeContent.addAndMakeVisible (responseDisplay);

    // The knob cards carry no ID themselves; their sliders carry their parameter's.
    for (auto* card : knobCardsInCanvasOrder())
    {
        card->slider.setComponentID (card->config.parameterID);
        nativeContent.addAndMakeVisible (*card);
    }

    // Each knob but the crossovers marks where its parameter's default lies.
    for (auto* card : { &perspectiveCard, &lowCard, &midCard, &highCard, &integrityCard })
        if (auto* parameter = processorRef.parameterTree.getParameter (card->config.parameterID))
            card->slider.getProperties().set ("kestrovaKnobReferenceValue", (double) parameter->convertFrom0to1 (parameter->getDefaultValue()));

    monoCard.lens.setComponentID (KestrovaParameters::ID::mono);
    nativeContent.addAndMakeVisible (monoCard);

    // The timer rewrites this whenever the restraint indicator's state flips.
    describeRestraint (false);

    // An invisible click area over the logo.
    aboutButton.setClickingTogglesState (false);
    aboutButton.setAlpha (0.0f);
    aboutButton.setComponentID ("about");
    aboutButton.setTitle ("About The Kestrova");
    aboutButton.setTooltip ("About The Kestrova");
    aboutButton.onClick = [this]
    {
        // Shown without the focus, so a click leaves keyboard focus where it was.
        aboutOverlay.setVisible (true);
        aboutOverlay.toFront (false);
    };
    nativeContent.addAndMakeVisible (aboutButton);

    updateBadge.setLookAndFeel (&badgeLookAndFeel);
    updateBadge.setButtonText ("UPDATE AVAILABLE");
    updateBadge.setTooltip ("A newer version of The Kestrova is available. Click to open The Kestrova release notes in your browser.");
    updateBadge.setTitle ("Update available: open The Kestrova release notes");
    updateBadge.setComponentID ("updateBadge");
    updateBadge.setMouseClickGrabsKeyboardFocus (false);
    updateBadge.onClick = []
    { KestrovaGUI::UrlLauncher::open (makeUpdateConfig().releaseNotesUrl); };
    // Hidden until the update check finds a newer release.
    nativeContent.addChildComponent (updateBadge);

    aboutOverlay.onClose = [this]
    { aboutOverlay.setVisible (false); };
    // The canvas's last child, so it lies above every control.
    nativeContent.addChildComponent (aboutOverlay);

    tooltipWindow.allowTips = [this]
    { return tooltipsEnabled.load(); };

    // A click on a header button never takes keyboard focus, so the canvas draws
    // its focus ring only after keyboard navigation.
    for (auto* button : headerButtons())
        button->setMouseClickGrabsKeyboardFocus (false);

    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);

    // When the user clicks into the window or the host hands it the keyboard focus,
    // the framework gives the focus to the first component that wants it. A host's
    // view around the window sees the window, not its controls, so the window wants
    // the focus itself: it then holds it, with no ring, until Tab enters its focus
    // order (focusOrderEntry). Nothing gives it the focus when it opens, so the host
    // keeps the keyboard until the user clicks in.
    setWantsKeyboardFocus (true);
    setTitle ("The Kestrova");

    aboutButton.setExplicitFocusOrder (5);
    undoButton.setExplicitFocusOrder (6);
    redoButton.setExplicitFocusOrder (7);
    abCompareButton.setExplicitFocusOrder (8);
    bypassButton.setExplicitFocusOrder (9);
    presetSelector.setExplicitFocusOrder (11);
    updateBadge.setExplicitFocusOrder (12);
    // The focusable knob or lens inside each card takes the card's place.
    int knobOrder = 13;
    for (auto* card : knobCardsInCanvasOrder())
        card->setExplicitFocusOrder (knobOrder++);
    monoCard.setExplicitFocusOrder (20);

    // The values the timer watches, read now so that its first tick sees no false change.
    lastCanUndo = processorRef.undoManager.canUndo();
    lastCanRedo = processorRef.undoManager.canRedo();
    undoButton.setEnabled (lastCanUndo);
    redoButton.setEnabled (lastCanRedo);
    showActiveSlot();

    setResizable (true, true);
    setResizeLimits (kDesignWidth, kDesignHeight, juce::roundToInt (kDesignWidth * kLargestScale), juce::roundToInt (kDesignHeight * kLargestScale));
    getConstrainer()->setFixedAspectRatio ((double) kDesignWidth / kDesignHeight);
    setSize (kDesignWidth, kDesignHeight);

    // A press on a surface that cannot hold the focus makes the framework pass the
    // focus to the first control in the focus order, the About button, and the
    // canvas would ring the logo; a press on the window's own background would take
    // the focus from a knob. The window's background, the canvas, the brand header,
    // the display and the resize corner (made anew by each change of the size
    // limits, so set after them) therefore leave the focus alone.
    for (auto* surface : std::initializer_list<juce::Component*> { this, &nativeContent, brandHeader.get(), &responseDisplay, resizableCorner.get() })
        surface->setMouseClickGrabsKeyboardFocus (false);

    startTimer (33);
}

TheKestrovaAudioProcessorEditor::~TheKestrovaAudioProcessorEditor()
{
    stopTimer();
    updateBadge.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

std::array<KestrovaGUI::ParameterCard*, 7> TheKestrovaAudioProcessorEditor::knobCardsInCanvasOrder()
{
    return { &perspectiveCard, &lowCard, &lowSplitCard, &midCard, &highSplitCard, &highCard, &integrityCard };
}

std::array<juce::Component*, 6> TheKestrovaAudioProcessorEditor::headerButtons()
{
    return { &aboutButton, &undoButton, &redoButton, &abCompareButton, &bypassButton, &updateBadge };
}

std::unique_ptr<juce::ComponentTraverser> TheKestrovaAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return juce::Component::createKeyboardFocusTraverser();
}

void TheKestrovaAudioProcessorEditor::paint (juce::Graphics& g)
{
    KestrovaGUI::FaceplateSurface { getLocalBounds() }.paintVignette (g);
}

void TheKestrovaAudioProcessorEditor::resized()
{
    nativeContent.setBounds (0, 0, kDesignWidth, kDesignHeight);

    // Anchored at the top-left corner: a host that imposes another aspect ratio
    // leaves a strip of the window's own background at the right or the bottom.
    const auto scale = juce::jmin ((float) getWidth() / (float) kDesignWidth, (float) getHeight() / (float) kDesignHeight);
    nativeContent.setTransform (juce::AffineTransform::scale (scale));
}

VantrellUpdate::ProductConfig TheKestrovaAudioProcessorEditor::makeUpdateConfig()
{
    const auto product = KestrovaProductInfo::product();
    const auto& site = VantrellProductInfo::Company::websiteBaseUrl;

    VantrellUpdate::ProductConfig config;
    config.productId = product.slug;
    config.feedUrl = product.feedUrlOverride.isNotEmpty() ? product.feedUrlOverride : site + "updates/" + product.slug + ".json";
    config.releaseNotesUrl = product.releaseNotesUrlOverride.isNotEmpty() ? product.releaseNotesUrlOverride : site + product.slug + "-release-notes.html";
    config.currentVersion = "1.0.1";
    return config;
}

juce::AudioProcessorEditor* TheKestrovaAudioProcessor::createEditor()
{
    return new TheKestrovaAudioProcessorEditor (*this);
}
