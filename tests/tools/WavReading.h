#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// A WAV file read to its end through WavReader in blocks, as the tool reads its input:
// from the file itself, or through a pipe that another thread fills as it goes.
struct WavReading
{
    enum class Through
    {
        file,
        pipe,
    };

    juce::String name; // as messages name the input
    juce::String error; // from opening or reading; empty when every frame was read
    juce::StringArray warnings; // the opening's, then the end's
    std::optional<juce::int64> expectedFrames;
    juce::uint32 sampleRate = 0;
    juce::AudioBuffer<float> samples;

    static WavReading of (const juce::File& file, Through through, int blockSize = 512);
    // These bytes, from a file of the test's own.
    static WavReading of (const juce::MemoryBlock& bytes, Through through, int blockSize = 512);

    // What reading an input comes to: a refusal whose error contains the text, or every
    // frame of HandMadeWav's pattern up to numFrames, with one warning that contains the
    // text, or none.
    struct Outcome
    {
        int numFrames; // -1: refused
        juce::String text; // empty: no warning
    };

    static Outcome refused (const juce::String& error) { return { -1, error }; }
    static Outcome renders (int numFrames, const juce::String& warning = {}) { return { numFrames, warning }; }

    // Checks this reading against the outcome, with gtest's expectations.
    void expect (const Outcome& outcome) const;
};
