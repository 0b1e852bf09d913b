#pragma once

#include "editor/PluginEditor.h"

#include <memory>

// Closes a plug-in window as a host does: the processor hears that its editor goes
// before the editor is deleted (the framework checks that it did).
struct EditorCloser
{
    void operator() (juce::AudioProcessorEditor* editor) const;
};

// The plug-in's window held as a host holds it.
using HostedEditor = std::unique_ptr<TheKestrovaAudioProcessorEditor, EditorCloser>;

// Opens the processor's window as a host opens the plug-in view.
HostedEditor openEditor (TheKestrovaAudioProcessor& processor);
