/*
 * The editor is opened through the processor, and its deleter tells the processor before deleting
 * it.
 */
#include "support/HostedEditor.h"

void EditorCloser::operator() (juce::AudioProcessorEditor* editor) const
{
    editor->processor.editorBeingDeleted (editor);
    delete editor;
}

HostedEditor openEditor (TheKestrovaAudioProcessor& processor)
{
    return HostedEditor (static_cast<TheKestrovaAudioProcessorEditor*> (processor.createEditorIfNeeded()));
}
