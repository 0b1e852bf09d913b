#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Unwraps a saved state written by juce::AudioProcessor::copyXmlToBinary, but
// only hands it to the framework's reader when that reader is known to be
// safe on it. A session file is outside our control, and the framework's XML
// parser steps past the end of its text on malformed UTF-8, never returns from
// a processing instruction that is followed by text inside an element or from
// some entities of a document type declaration, and recurses once per level of
// nesting until the stack runs out. Our own documents have none of these and a
// couple of dozen elements, so refusing such text loses nothing. A parameter
// value of "nan" is refused as well, and so are text between the elements, for
// which the framework's tree has no place, and an element that gives one
// attribute twice, which the framework would load and save differently.
namespace KestrovaStateReader
{
// The document's root element, or null when the bytes are refused or do not parse.
std::unique_ptr<juce::XmlElement> readXmlFromBinary (const void* data, int sizeInBytes);

// The checks on the text alone, before any parsing.
bool isValidUtf8 (const char* text, size_t numBytes);
bool isSafeToParse (const juce::String& text);
} // namespace KestrovaStateReader
