#include "editor/PluginEditor.h"

#include "editor/RestraintIndicator.h"

// The window's one poll of the processor and of its own focus, every 33 ms. Each
// step compares with what it saw last and writes or repaints only on a change.
void TheKestrovaAudioProcessorEditor::timerCallback()
{
    updateRestraintIndicator();
    updateHeaderFocus();
    refreshPresetName();
    updateCheck();
    updateBypassDimming();
    updateUndoRedo();
    updateABSlot();
}

// How hard Integrity is holding back the widened bands right now, from the
// widths the user asked for and the widths the engine applies.
void TheKestrovaAudioProcessorEditor::updateRestraintIndicator()
{
    namespace Restraint = KestrovaGUI::RestraintIndicator;
    const double now = tickClock();

    const auto measure = Restraint::readMeasure ([this] (Restraint::Widths& widths, float correlation)
        { processorRef.computeEffectiveWidths (widths, correlation); },
        processorRef.outputCorrelation.load (std::memory_order_acquire));

    // Input frames arriving in the tap tell that the transport is running; the
    // first tick takes the present count as its reference.
    const auto written = processorRef.spectrumTap.writeCount.load (std::memory_order_acquire);
    const auto previousTick = lastTick < 0.0 ? now : lastTick;

    if (lastTick < 0.0 || written != lastStamp)
    {
        lastStamp = written;
        lastStampChange = now;
    }

    lastTick = now;

    restraintTarget = Restraint::target (restraintTarget, measure, now - lastStampChange);
    restraintActivity = Restraint::smooth (restraintActivity, restraintTarget, now - previousTick);
    restraining = Restraint::isRestraining (restraining, restraintActivity);

    // The Integrity card draws the glow from its knob's property; a write that would
    // not show is skipped, and so is its repaint.
    const auto glow = Restraint::glow (restraintActivity);

    if (Restraint::glowNeedsWriting (glow, lastGlow))
    {
        lastGlow = glow;
        integrityCard.slider.getProperties().set (KestrovaGUI::ParameterCard::kActivityKey, (double) glow);
        integrityCard.repaint();
    }

    if (restraining != restrainingShown)
        describeRestraint (restraining);
}

void TheKestrovaAudioProcessorEditor::describeRestraint (bool isRestraining)
{
    restrainingShown = isRestraining;
    integrityCard.slider.setDescription (isRestraining ? "Integrity is restraining width right now." : "Integrity is not restraining width right now.");
}

void TheKestrovaAudioProcessorEditor::updateHeaderFocus()
{
    // Header buttons draw no ring of their own; the canvas draws it around
    // whichever of them holds keyboard focus.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    juce::Component* header = nullptr;

    for (auto* button : headerButtons())
        if (focused == button)
            header = button;

    if (header != focusedHeaderButton)
    {
        focusedHeaderButton = header;
        nativeContent.repaint();
    }
}

void TheKestrovaAudioProcessorEditor::refreshPresetName()
{
    // Knobs, automation, undo, A/B and state loads all change the values behind the name.
    presetSelector.refreshIfNeeded();
}

// The process shares one update check. The first window to see its 45th tick
// (about 1.5 s after opening) starts it; every window then polls the shared result
// until it shows the badge.
void TheKestrovaAudioProcessorEditor::updateCheck()
{
    using VantrellUpdate::Service;
    constexpr int ticksBeforeStart = 44;

    if (! updateCheckStarted && updateCheckTicks++ >= ticksBeforeStart)
    {
        updateCheckStarted = true;
        auto& service = *VantrellUpdate::serviceFor (makeUpdateConfig());
        const auto& config = service.config;
        const auto complete = config.productId.isNotEmpty() && config.feedUrl.isNotEmpty()
                              && config.releaseNotesUrl.isNotEmpty() && config.currentVersion.isNotEmpty();

        // Only a move away from idle wins: a state another window already moved is left alone.
        auto idle = (int) Service::idle;

        if (! complete)
            service.state.compare_exchange_strong (idle, Service::failed);
        else if (service.state.compare_exchange_strong (idle, Service::checking))
            service.startThread (juce::Thread::Priority::low);
    }

    if (! updateCheckStarted || updateBadgeShown)
        return;

    const auto& service = *VantrellUpdate::serviceFor (makeUpdateConfig());

    // The service writes the version before it publishes updateAvailable with release ordering.
    if (service.state.load (std::memory_order_acquire) != Service::updateAvailable)
        return;

    updateBadgeShown = true;
    updateBadge.setDescription ("The Kestrova " + service.latestVersion + " is available");
    updateBadge.setVisible (true);
}

void TheKestrovaAudioProcessorEditor::updateBypassDimming()
{
    const bool bypassed = bypassRaw != nullptr && bypassRaw->load() >= 0.5f;

    if (bypassed != lastBypassed)
    {
        lastBypassed = bypassed;
        nativeContent.repaint();
    }
}

void TheKestrovaAudioProcessorEditor::updateUndoRedo()
{
    // Each button is touched only when its own availability changed.
    if (const auto canUndo = processorRef.undoManager.canUndo(); canUndo != lastCanUndo)
    {
        lastCanUndo = canUndo;
        undoButton.setEnabled (canUndo);
        undoButton.repaint();
    }

    if (const auto canRedo = processorRef.undoManager.canRedo(); canRedo != lastCanRedo)
    {
        lastCanRedo = canRedo;
        redoButton.setEnabled (canRedo);
        redoButton.repaint();
    }
}

void TheKestrovaAudioProcessorEditor::updateABSlot()
{
    // A switch made by the A/B button has already been shown; this catches the others.
    if (processorRef.abActiveIsA != lastActiveIsA)
        showActiveSlot();
}

void TheKestrovaAudioProcessorEditor::showActiveSlot()
{
    lastActiveIsA = processorRef.abActiveIsA;
    abCompareButton.aActive = lastActiveIsA;
    abCompareButton.repaint();
}
