// kestrova-lv2-state-document: takes the plug-in's own saved document out of an LV2 state
// that lilv wrote as Turtle, so that the same document can be given to kestrova-render.
//
//   kestrova-lv2-state-document STATE.ttl DOCUMENT

#include <juce_core/juce_core.h>

#include <iostream>

namespace
{
int fail (const juce::String& message)
{
    std::cerr << "kestrova-lv2-state-document: error: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 3)
        return fail ("usage: kestrova-lv2-state-document STATE.ttl DOCUMENT");

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto turtle = cwd.getChildFile (juce::CharPointer_UTF8 (argv[1])).loadFileAsString();

    // The framework's plug-in client keeps the document, in its own base64 form, as the
    // string property "<plug-in URI>:StateString"; that form never needs escaping.
    const auto afterKey = turtle.fromFirstOccurrenceOf (":StateString>", false, false).trimStart();

    if (! afterKey.startsWithChar ('"'))
        return fail ("no StateString property in " + juce::String (argv[1]));

    juce::MemoryBlock document;

    if (! document.fromBase64Encoding (afterKey.substring (1).upToFirstOccurrenceOf ("\"", false, false)))
        return fail ("the StateString property is not the framework's base64");

    if (! cwd.getChildFile (juce::CharPointer_UTF8 (argv[2])).replaceWithData (document.getData(), document.getSize()))
        return fail ("cannot write " + juce::String (argv[2]));

    return 0;
}
