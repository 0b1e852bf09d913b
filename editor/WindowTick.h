#pragma once

class TheKestrovaAudioProcessorEditor;

namespace KestrovaGUI
{
// One tick of the plug-in window's 33 ms timer: the window's one poll of the
// processor and of its own focus. Each step compares with what the window saw on
// the last tick, kept in the window's members, and writes or repaints only on a
// change. The window's timer runs it at the time it reads from the system's clock.
class WindowTick
{
public:
    explicit WindowTick (TheKestrovaAudioProcessorEditor& window);

    // The seven steps, in their order, at `nowSeconds` on a clock in seconds.
    void run (double nowSeconds);

private:
    void updateRestraintIndicator (double now);
    void updateHeaderFocus();
    void refreshPresetName();
    void updateCheck();
    void updateBypassDimming();
    void updateUndoRedo();
    void updateABSlot();

    TheKestrovaAudioProcessorEditor& window;
};
} // namespace KestrovaGUI
