#pragma once

#include <string>
#include <vector>

// Float audio files for the LV2 test tools, read and written with libsndfile so that
// these tools share no code with the plug-in they check.
struct StereoWav
{
    std::vector<std::vector<float>> channels;
    double sampleRate = 0.0;

    size_t numFrames() const { return channels.empty() ? 0 : channels.front().size(); }

    // Both return an error text, empty on success.
    std::string read (const std::string& path);
    std::string writeFloat (const std::string& path) const;
};
