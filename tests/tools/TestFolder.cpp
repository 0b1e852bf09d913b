/*
 * Helpers for file tests: a per-test folder under the build's test output that starts empty, the
 * names of leftover temporary files, and byte-for-byte writing and reading.
 */
#include "TestFolder.h"

juce::File freshTestFolder (const juce::String& name)
{
    const auto folder = juce::File (KESTROVA_TEST_OUTPUT_DIR).getChildFile ("tools").getChildFile (name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

juce::StringArray temporaryFilesIn (const juce::File& folder)
{
    juce::StringArray names;

    // Matches only files, not subfolders, directly in the folder, by the wildcard ".*_temp*".
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, ".*_temp*"))
        names.add (file.getFileName());

    return names;
}

void writeBytes (const juce::File& file, const std::string& bytes) { file.replaceWithData (bytes.data(), bytes.size()); }

std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock content;
    file.loadFileAsData (content);
    // Built from pointer and size, so zero bytes inside the file are kept.
    return { static_cast<const char*> (content.getData()), content.getSize() };
}
