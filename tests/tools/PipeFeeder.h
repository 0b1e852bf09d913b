#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <thread>

// Bytes arriving through a pipe, as from another program in a shell pipeline: a thread
// writes them a few at a time, so that a reader gets them in pieces that end anywhere, then
// closes its end. A reader that stops early ends the writing.
class PipeFeeder
{
public:
    PipeFeeder (const juce::MemoryBlock& bytes, int bytesAtATime);
    ~PipeFeeder();

    // The name under which the system opens the pipe's reading end.
    std::string getName() const;

private:
    juce::MemoryBlock content;
    int readEnd = -1;
    int writeEnd = -1;
    std::thread writer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PipeFeeder)
};
