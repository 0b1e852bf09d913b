#pragma once

#include "UridMap.h"

#include <lilv/lilv.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A minimal LV2 host for tests: loads one bundle, instantiates its plug-in with the
// features a JUCE plug-in requires (urid:map and unmap, options with the block lengths and
// the sequence size, bounded block length), connects every port, and runs it over audio in
// blocks. Parameters travel as patch:Set messages on the control atom port; the host's own
// bypass is the plug-in's lv2:enabled port. The world, plug-in, instance and features are
// reachable so that a caller can use lilv's state functions on the instance.
class Lv2TestHost
{
public:
    Lv2TestHost();
    ~Lv2TestHost();

    Lv2TestHost (const Lv2TestHost&) = delete;
    Lv2TestHost& operator= (const Lv2TestHost&) = delete;

    // Each returns an error text, empty on success.
    std::string load (const std::string& bundlePath, const std::string& pluginUri);
    std::string instantiate (double sampleRate, int nominalBlockLength, int maxBlockLength);

    // Queues a parameter value (in its own units) to be sent before the next block.
    std::string setParameter (const std::string& id, float value);

    // Sets the lv2:enabled port, which the plug-in reads at every block: false is the
    // host's bypass.
    std::string setEnabled (bool enabled);

    // Called with each block's index before the block runs; a non-empty text stops the run
    // with that error.
    using BeforeBlock = std::function<std::string (size_t blockIndex)>;

    // Runs the plug-in over the channels in place, in blocks of blockSize frames (the last
    // may be shorter).
    std::string process (std::vector<std::vector<float>>& channels, int blockSize, const BeforeBlock& beforeBlock = {});

    LilvWorld* getWorld() const { return world; }
    const LilvPlugin* getPlugin() const { return plugin; }
    LilvInstance* getInstance() const { return instance; }
    const LV2_Feature* const* getFeatures() const { return featureList.data(); }
    UridMap& getUridMap() { return uridMap; }

private:
    struct Port
    {
        uint32_t index;
        bool isInput;
        enum class Kind
        {
            audio,
            atom,
            control
        } kind;
        std::string designation;
    };

    std::string findPorts();
    std::string connectPorts (int maxBlockLength);
    void writeInputSequence();
    void resetOutputSequence();
    size_t atomBufferBytes() const;

    UridMap uridMap;
    LilvWorld* world = nullptr;
    const LilvPlugin* plugin = nullptr;
    LilvInstance* instance = nullptr;

    std::vector<Port> ports;
    std::vector<std::vector<float>> audioInputs, audioOutputs;
    std::vector<std::vector<float>> controlValues;
    std::vector<uint64_t> atomInput, atomOutput; // 64-bit words keep atoms aligned
    float* enabledPort = nullptr;
    std::vector<std::pair<LV2_URID, float>> pendingParameters;

    int32_t minBlockLength = 1, maxBlockLength = 0, nominalBlockLength = 0, sequenceSize = 0;
    float sampleRateOption = 0.0f;
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> features;
    std::vector<const LV2_Feature*> featureList;
};
