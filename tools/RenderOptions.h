#pragma once

#include "tools/ParameterSetting.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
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

    // File names are kept as the bytes given on the command line, to be handed to the
    // system as they stand: a name need not be valid UTF-8 to be a valid file name.
    std::string inputName; // empty: render the built-in demo signal; "-": standard input
    std::string outputName { "kestrova-render.wav" };
    int blockSize = kDefaultBlockSize;
    int maxBlockSize = 0; // 0: the block size
    std::vector<ParameterSetting> parameterSettings;
    int presetIndex = -1; // a factory preset to recall before rendering; -1: none
    std::string stateInName; // empty: start from the defaults
    std::string stateOutName; // empty: save no state
    std::string snapshotName; // empty: take no picture of the window
    std::optional<double> snapshotScale; // none given: 1
    bool showHelp = false;

    bool rendersDemo() const { return inputName.empty(); }
    bool readsStandardInput() const { return inputName == "-"; }
    int preparedBlockSize() const { return maxBlockSize > 0 ? maxBlockSize : blockSize; }
    bool takesSnapshot() const { return ! snapshotName.empty(); }
};
