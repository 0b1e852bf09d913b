#pragma once

#include "tools/ParameterSetting.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// Everything kestrova-render was asked to do.
struct RenderOptions
{
    // Largest block the tool accepts: it bounds what prepareToPlay is asked to allocate.
    static constexpr int kLargestBlockSize = 1 << 20;
    static constexpr int kDefaultBlockSize = 512;
    // The window's picture is taken at its opening size up to the largest the window
    // allows, 1.4 times that.
    static constexpr double kSmallestSnapshotScale = 1.0;
    static constexpr double kLargestSnapshotScale = 1.4;

    juce::File inputFile; // none: render the built-in demo signal
    juce::File outputFile { juce::File::getCurrentWorkingDirectory().getChildFile ("kestrova-render.wav") };
    int blockSize = kDefaultBlockSize;
    int maxBlockSize = 0; // 0: the block size
    std::vector<ParameterSetting> parameterSettings;
    int presetIndex = -1; // a factory preset to recall before rendering; -1: none
    juce::File stateInFile; // none: start from the defaults
    juce::File stateOutFile; // none: save no state
    juce::File snapshotFile; // none: take no picture of the window
    std::optional<double> snapshotScale; // none given: 1
    bool showHelp = false;

    bool rendersDemo() const { return inputFile == juce::File(); }
    int preparedBlockSize() const { return maxBlockSize > 0 ? maxBlockSize : blockSize; }
    bool takesSnapshot() const { return snapshotFile != juce::File(); }
};
