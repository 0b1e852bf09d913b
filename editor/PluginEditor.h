#pragma once

#include "editor/ABCompareButton.h"
#include "editor/AboutOverlay.h"
#include "editor/FocusOrderEntry.h"
#include "editor/KestrovaMonoCard.h"
#include "editor/KestrovaParameterCard.h"
#include "editor/KestrovaResponseDisplay.h"
#include "editor/KnobCardConfigs.h"
#include "editor/KnobLookAndFeel.h"
#include "editor/PresetSelector.h"
#include "editor/UndoRedoButton.h"
#include "engine/KestrovaParameters.h"
#include "engine/PluginProcessor.h"
#include "kit/VantrellTooltipWindow.h"
#include "update/VantrellUpdateService.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// The plug-in window. Every control sits on one canvas whose own coordinates are
// always 720 × 480; the window scales that canvas uniformly to its own size. The
// members are public so that the canvas, the window's timer and the tests reach
// them; their order is the order of construction.
class TheKestrovaAudioProcessorEditor : public juce::AudioProcessorEditor
    , public juce::Timer
{
public:
    // The 720 × 480 canvas: faceplate, texture, focus ring, Bypass dimming and layout.
    class NativeContent : public juce::Component
    {
    public:
        explicit NativeContent (TheKestrovaAudioProcessorEditor& owner);
        ~NativeContent() override;

        void paint (juce::Graphics&) override;
        void paintOverChildren (juce::Graphics&) override;
        void resized() override;

        // The About button's area for a logo rectangle given in the brand header's
        // coordinates.
        static juce::Rectangle<int> aboutButtonBounds (juce::Rectangle<float> logoInHeader);

        TheKestrovaAudioProcessorEditor& editor;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeContent)
    };

    // The update badge's drawing: its text alone, in the brand's pink, solid while pointed at.
    class UpdateBadgeLookAndFeel : public DrumlaceLookAndFeel
    {
    public:
        UpdateBadgeLookAndFeel();
        ~UpdateBadgeLookAndFeel() override;

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdateBadgeLookAndFeel)
    };

    explicit TheKestrovaAudioProcessorEditor (TheKestrovaAudioProcessor&);
    ~TheKestrovaAudioProcessorEditor() override;

    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // What this product hands to the shared update check, built afresh at each use.
    static VantrellUpdate::ProductConfig makeUpdateConfig();

    // Where the controls stand on the canvas.
    static inline const juce::Rectangle<int> kPresetSelectorBounds { 270, 66, 180, 20 };
    static inline const juce::Rectangle<int> kUpdateBadgeBounds { 572, 66, 118, 20 };
    static inline const juce::Rectangle<int> kDisplayBounds { 30, 98, 470, 176 };
    static inline const juce::Rectangle<int> kPerspectiveBounds { 530, 98, 160, 176 };
    static inline const juce::Rectangle<int> kLowBounds { 30, 300, 98, 162 };
    static inline const juce::Rectangle<int> kLowSplitBounds { 140, 336, 64, 90 };
    static inline const juce::Rectangle<int> kMidBounds { 216, 300, 98, 162 };
    static inline const juce::Rectangle<int> kHighSplitBounds { 326, 336, 64, 90 };
    static inline const juce::Rectangle<int> kHighBounds { 402, 300, 98, 162 };
    static inline const juce::Rectangle<int> kIntegrityBounds { 530, 300, 98, 162 };
    static inline const juce::Rectangle<int> kMonoBounds { 634, 296, 62, 162 };

    TheKestrovaAudioProcessor& processorRef;
    KestrovaGUI::KnobLookAndFeel knobLookAndFeel;
    std::atomic<bool> tooltipsEnabled { true };
    NativeContent nativeContent { *this };
    std::unique_ptr<juce::Component> brandHeader;
    KestrovaGUI::UndoRedoButton undoButton;
    KestrovaGUI::UndoRedoButton redoButton;
    KestrovaGUI::ABCompareButton abCompareButton;
    juce::ToggleButton bypassButton { "Bypass" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    const std::atomic<float>* bypassRaw = nullptr;
    bool lastBypassed = false;
    bool lastCanUndo = false;
    bool lastCanRedo = false;
    bool lastActiveIsA = true;
    KestrovaGUI::PresetSelector presetSelector { processorRef };
    KestrovaGUI::ResponseDisplay responseDisplay { processorRef };
    KestrovaGUI::ParameterCard perspectiveCard { processorRef.parameterTree, KestrovaGUI::KnobCardConfigs::perspective() };
    KestrovaGUI::ParameterCard lowCard { processorRef.parameterTree, KestrovaGUI::KnobCardConfigs::low() };
    KestrovaGUI::ParameterCard midCard { processorRef.parameterTree, KestrovaGUI::KnobCardConfigs::mid() };
    KestrovaGUI::ParameterCard highCard { processorRef.parameterTree, KestrovaGUI::KnobCardConfigs::high() };
    KestrovaGUI::ParameterCard integrityCard { processorRef.parameterTree, KestrovaGUI::KnobCardConfigs::integrity() };
    KestrovaGUI::ParameterCard lowSplitCard { processorRef.parameterTree, KestrovaGUI::KnobCardConfigs::lowSplit() };
    KestrovaGUI::ParameterCard highSplitCard { processorRef.parameterTree, KestrovaGUI::KnobCardConfigs::highSplit() };
    KestrovaGUI::MonoCard monoCard { processorRef.parameterTree, KestrovaParameters::ID::mono, KestrovaGUI::KnobCardConfigs::monoHelp };
    double lastTick = -1.0;
    double lastStampChange = 0.0;
    std::uint64_t lastStamp = 0;
    float restraintTarget = 0.0f;
    float restraintActivity = 0.0f;
    bool restraining = false;
    float lastGlow = 0.0f;
    bool restrainingShown = false;
    juce::Component* focusedHeaderButton = nullptr;
    // The timer's clock in seconds; tests replace it to step time by hand.
    std::function<double()> tickClock { []
        { return juce::Time::getMillisecondCounterHiRes() * 0.001; } };
    juce::TextButton aboutButton;
    KestrovaGUI::AboutOverlay aboutOverlay { tooltipsEnabled };
    UpdateBadgeLookAndFeel badgeLookAndFeel;
    juce::TextButton updateBadge;
    bool updateCheckStarted = false;
    bool updateBadgeShown = false;
    int updateCheckTicks = 0;
    // Tab from the window itself, which holds the keyboard focus until a control takes it.
    KestrovaGUI::FocusOrderEntry focusOrderEntry { *this };
    VantrellTooltipWindow tooltipWindow { this, 500 };

private:
    // The seven knob cards as the canvas holds them and the keyboard visits them, left to right.
    std::array<KestrovaGUI::ParameterCard*, 7> knobCardsInCanvasOrder();

    // The header's buttons, which take no focus from a click and whose focus ring the canvas draws.
    std::array<juce::Component*, 6> headerButtons();

    // The timer's steps, in the order a tick runs them.
    void updateRestraintIndicator();
    void updateHeaderFocus();
    void refreshPresetName();
    void updateCheck();
    void updateBypassDimming();
    void updateUndoRedo();
    void updateABSlot();

    // Writes the Integrity knob's status sentence and remembers it as shown.
    void describeRestraint (bool isRestraining);

    // Shows the processor's live slot on the A/B button and remembers it as seen.
    void showActiveSlot();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TheKestrovaAudioProcessorEditor)
};
