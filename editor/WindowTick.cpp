#include "editor/WindowTick.h"

#include "editor/PluginEditor.h"
#include "editor/RestraintIndicator.h"

namespace KestrovaGUI
{
WindowTick::WindowTick (TheKestrovaAudioProcessorEditor& windowToPoll)
    : window (windowToPoll)
{
}

void WindowTick::run (double nowSeconds)
{
    updateRestraintIndicator (nowSeconds);
    updateHeaderFocus();
    refreshPresetName();
    updateCheck();
    updateBypassDimming();
    updateUndoRedo();
    updateABSlot();
}

// How hard Integrity is holding back the widened bands right now, from the
// widths the user asked for and the widths the engine applies.
void WindowTick::updateRestraintIndicator (double now)
{
    auto& processor = window.processorRef;

    const auto measure = RestraintIndicator::readMeasure ([&processor] (RestraintIndicator::Widths& widths, float correlation)
        { processor.computeEffectiveWidths (widths, correlation); },
        processor.outputCorrelation.load (std::memory_order_acquire));

    // Input frames arriving in the tap tell that the transport is running; the
    // first tick takes the present count as its reference.
    const auto written = processor.spectrumTap.writeCount.load (std::memory_order_acquire);
    const auto previousTick = window.lastTick < 0.0 ? now : window.lastTick;

    if (window.lastTick < 0.0 || written != window.lastStamp)
    {
        window.lastStamp = written;
        window.lastStampChange = now;
    }

    window.lastTick = now;

    window.restraintTarget = RestraintIndicator::target (window.restraintTarget, measure, now - window.lastStampChange);
    window.restraintActivity = RestraintIndicator::smooth (window.restraintActivity, window.restraintTarget, now - previousTick);
    window.restraining = RestraintIndicator::isRestraining (window.restraining, window.restraintActivity);

    // The Integrity card draws the glow from its knob's property; a write that would
    // not show is skipped, and so is its repaint.
    const auto glow = RestraintIndicator::glow (window.restraintActivity);

    if (RestraintIndicator::glowNeedsWriting (glow, window.lastGlow))
    {
        window.lastGlow = glow;
        window.integrityCard.slider.getProperties().set (ParameterCard::kActivityKey, (double) glow);
        window.integrityCard.repaint();
    }

    if (window.restraining != window.restrainingShown)
        window.describeRestraint (window.restraining);
}

void WindowTick::updateHeaderFocus()
{
    // Header buttons draw no ring of their own; the canvas draws it around
    // whichever of them holds keyboard focus.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    juce::Component* header = nullptr;

    for (auto* button : window.headerButtons())
        if (focused == button)
            header = button;

    if (header != window.focusedHeaderButton)
    {
        window.focusedHeaderButton = header;
        window.nativeContent.repaint();
    }
}

void WindowTick::refreshPresetName()
{
    // Knobs, automation, undo, A/B and state loads all change the values behind the name.
    window.presetSelector.refreshIfNeeded();
}

// The process shares one update check. The first window to see its 45th tick
// (about 1.5 s after opening) starts it; every window then polls the shared result
// until it shows the badge.
void WindowTick::updateCheck()
{
    using VantrellUpdate::Service;
    constexpr int ticksBeforeStart = 44;

    if (! window.updateCheckStarted && window.updateCheckTicks++ >= ticksBeforeStart)
    {
        window.updateCheckStarted = true;
        auto& service = *VantrellUpdate::serviceFor (TheKestrovaAudioProcessorEditor::makeUpdateConfig());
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

    if (! window.updateCheckStarted || window.updateBadgeShown)
        return;

    const auto& service = *VantrellUpdate::serviceFor (TheKestrovaAudioProcessorEditor::makeUpdateConfig());

    // The service writes the version before it publishes updateAvailable with release ordering.
    if (service.state.load (std::memory_order_acquire) != Service::updateAvailable)
        return;

    window.updateBadgeShown = true;
    window.updateBadge.setDescription ("The Kestrova " + service.latestVersion + " is available");
    window.updateBadge.setVisible (true);
}

void WindowTick::updateBypassDimming()
{
    const bool bypassed = window.bypassRaw != nullptr && window.bypassRaw->load() >= 0.5f;

    if (bypassed != window.lastBypassed)
    {
        window.lastBypassed = bypassed;
        window.nativeContent.repaint();
    }
}

void WindowTick::updateUndoRedo()
{
    auto& undoManager = window.processorRef.undoManager;

    // Each button is touched only when its own availability changed.
    if (const auto canUndo = undoManager.canUndo(); canUndo != window.lastCanUndo)
    {
        window.lastCanUndo = canUndo;
        window.undoButton.setEnabled (canUndo);
        window.undoButton.repaint();
    }

    if (const auto canRedo = undoManager.canRedo(); canRedo != window.lastCanRedo)
    {
        window.lastCanRedo = canRedo;
        window.redoButton.setEnabled (canRedo);
        window.redoButton.repaint();
    }
}

void WindowTick::updateABSlot()
{
    // A switch made by the A/B button has already been shown; this catches the others.
    if (window.processorRef.abActiveIsA != window.lastActiveIsA)
        window.showActiveSlot();
}
} // namespace KestrovaGUI
