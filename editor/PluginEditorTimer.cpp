#include "editor/PluginEditor.h"

// The window's one poll of the processor and of its own focus, every 33 ms. Each
// step compares with what it saw last and writes or repaints only on a change.
void TheKestrovaAudioProcessorEditor::timerCallback()
{
    updateHeaderFocus();
    updateBypassDimming();
}

void TheKestrovaAudioProcessorEditor::updateHeaderFocus()
{
    // Header buttons draw no ring of their own; the canvas draws it around
    // whichever of them holds keyboard focus.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    juce::Component* header = nullptr;

    for (auto* button : { static_cast<juce::Component*> (&aboutButton), static_cast<juce::Component*> (&bypassButton) })
        if (focused == button)
            header = button;

    if (header != focusedHeaderButton)
    {
        focusedHeaderButton = header;
        nativeContent.repaint();
    }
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
