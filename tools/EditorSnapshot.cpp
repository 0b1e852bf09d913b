#include "tools/EditorSnapshot.h"

EditorSnapshot::~EditorSnapshot()
{
    // As a host does, tell the processor that its editor goes before deleting it.
    if (editor != nullptr)
        editor->processor.editorBeingDeleted (editor.get());

    editor.reset();
}

juce::String EditorSnapshot::open (juce::AudioProcessor& processor, double scale)
{
    editor.reset (processor.createEditorIfNeeded());

    if (editor == nullptr)
        return "the plug-in has no window to picture";

    const auto openedSize = editor->getLocalBounds();
    requestedSize = { juce::roundToInt (openedSize.getWidth() * scale), juce::roundToInt (openedSize.getHeight() * scale) };

    // A host resizes the view only when the plug-in allows it, and then through the
    // plug-in's own constrainer, which may keep the size within its limits.
    if (editor->isResizable())
        editor->setBoundsConstrained (requestedSize);

    return {};
}

juce::Image EditorSnapshot::capture() const
{
    const auto remainingScale = (float) requestedSize.getWidth() / (float) editor->getWidth();
    return editor->createComponentSnapshot (editor->getLocalBounds(), true, remainingScale);
}

juce::String EditorSnapshot::writePng (Destination& file, const juce::Image& picture)
{
    juce::MemoryOutputStream png;

    if (! juce::PNGImageFormat().writeImageToStream (picture, png))
        return file.failure ("the picture could not be encoded");

    return file.write (png.getData(), png.getDataSize());
}
