#pragma once

#include "tools/Destination.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's window as a host shows it, pictured without a display: opened on the
// processor as a host opens the plug-in view, resized as a host resizes it, and painted
// into an image instead of onto the screen. The window stays open as long as this lives.
class EditorSnapshot
{
public:
    EditorSnapshot() = default;
    // Closes the window as a host does, before the processor goes.
    ~EditorSnapshot();

    // Opens the processor's window and asks for scale times the size it opens at, through
    // its own size limits. Returns an error text, empty on success.
    juce::String open (juce::AudioProcessor& processor, double scale);

    // What the window shows now, scale times its opening size: drawn at the size the
    // window took, and scaled for the rest when its limits kept it from the whole size.
    juce::Image capture() const;

    // Writes the picture as a PNG. Returns an error text, empty on success.
    static juce::String writePng (Destination& file, const juce::Image& picture);

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Rectangle<int> requestedSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorSnapshot)
};
