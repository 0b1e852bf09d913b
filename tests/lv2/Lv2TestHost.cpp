/*
 * A small LV2 host on lilv that runs one plug-in over whole channel buffers. load reads the LV2
 * specifications and the one bundle, finds the plug-in and records each port's index, direction,
 * kind and designation. instantiate builds the options and features, then creates, connects and
 * activates the instance. process copies audio through in blocks and calls a callback before each
 * block; parameter changes queued by setParameter wait in pendingParameters until
 * writeInputSequence forges them as patch:Set objects into the atom input for that block. The
 * option array and feature list point into the host's own members.
 */
#include "Lv2TestHost.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/port-props/port-props.h>
#include <lv2/resize-port/resize-port.h>

#include <algorithm>
#include <cmath>

namespace
{
// Room for every patch:Set a test sends in one block, and at least what the plug-in asks
// for on its atom ports.
constexpr size_t kAtomBufferBytes = 65536;

// Frees one lilv node when it leaves scope, so the early returns in load, findPorts and
// setParameter leak nothing; copying is deleted because a copy would free the same node twice.
struct NodeOwner
{
    explicit NodeOwner (LilvNode* n)
        : node (n) {}
    ~NodeOwner() { lilv_node_free (node); }
    NodeOwner (const NodeOwner&) = delete;
    NodeOwner& operator= (const NodeOwner&) = delete;

    LilvNode* node;
};
} // namespace

Lv2TestHost::Lv2TestHost()
    : world (lilv_world_new())
{
}

// The instance is deactivated and freed before the world, since the plugin and its nodes belong to
// the world.
Lv2TestHost::~Lv2TestHost()
{
    if (instance != nullptr)
    {
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }

    lilv_world_free (world);
}

std::string Lv2TestHost::load (const std::string& bundlePath, const std::string& pluginUri)
{
    // Only this bundle and the LV2 specifications: an installed copy of the same plug-in
    // must not stand in for the one under test.
    lilv_world_load_specifications (world);
    lilv_world_load_plugin_classes (world);

    // lilv takes a bundle as a directory URI ending in a slash, so "build/x.lv2" becomes
    // "build/x.lv2/".
    const auto bundleDirectory = bundlePath.back() == '/' ? bundlePath : bundlePath + "/";
    const NodeOwner bundleUri { lilv_new_file_uri (world, nullptr, bundleDirectory.c_str()) };
    lilv_world_load_bundle (world, bundleUri.node);

    const NodeOwner uri { lilv_new_uri (world, pluginUri.c_str()) };
    // The plugin pointer belongs to the world and is not freed separately.
    plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri.node);

    if (plugin == nullptr)
        return "no plug-in <" + pluginUri + "> in " + bundlePath;

    // Ports are recorded at load time so that instantiate can size and connect buffers from them.
    return findPorts();
}

std::string Lv2TestHost::findPorts()
{
    const NodeOwner inputClass { lilv_new_uri (world, LV2_CORE__InputPort) };
    const NodeOwner audioClass { lilv_new_uri (world, LV2_CORE__AudioPort) };
    const NodeOwner atomClass { lilv_new_uri (world, LV2_ATOM__AtomPort) };
    const NodeOwner controlClass { lilv_new_uri (world, LV2_CORE__ControlPort) };
    const NodeOwner designationKey { lilv_new_uri (world, LV2_CORE__designation) };

    for (uint32_t index = 0; index < lilv_plugin_get_num_ports (plugin); ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);
        // Each port starts as a control port; the audio and atom classes override that, and a port
        // of none of the three classes makes load fail, since connectPorts would have no kind of
        // buffer for it.
        Port description { index, lilv_port_is_a (plugin, port, inputClass.node), Port::Kind::control, {} };

        if (lilv_port_is_a (plugin, port, audioClass.node))
            description.kind = Port::Kind::audio;
        else if (lilv_port_is_a (plugin, port, atomClass.node))
            description.kind = Port::Kind::atom;
        else if (! lilv_port_is_a (plugin, port, controlClass.node))
            return "port " + std::to_string (index) + " is of a kind this host does not know";

        // Designations are kept so connectPorts can recognise the enable and free-wheel ports.
        if (auto* designation = lilv_port_get (plugin, port, designationKey.node))
        {
            description.designation = lilv_node_as_uri (designation);
            lilv_node_free (designation);
        }

        // Every port is pushed, so ports.size() equals the plug-in's port count, which sizes the
        // range arrays connectPorts indexes by port index.
        ports.push_back (description);
    }

    return {};
}

// Returns the larger of the fixed capacity and any rsz:minimumSize a port declares: a port asking
// 131072 bytes raises the result from 65536 to 131072.
size_t Lv2TestHost::atomBufferBytes() const
{
    const NodeOwner minimumSizeKey { lilv_new_uri (world, LV2_RESIZE_PORT__minimumSize) };
    size_t bytes = kAtomBufferBytes;

    for (const auto& port : ports)
        if (auto* minimum = lilv_port_get (plugin, lilv_plugin_get_port_by_index (plugin, port.index), minimumSizeKey.node))
        {
            bytes = std::max (bytes, (size_t) lilv_node_as_int (minimum));
            lilv_node_free (minimum);
        }

    return bytes;
}

std::string Lv2TestHost::instantiate (double sampleRate, int nominalBlock, int maxBlock)
{
    if (plugin == nullptr)
        return "no plug-in loaded";

    // The option array stores the addresses of these members, so they must hold their values for
    // as long as the instance may read them.
    maxBlockLength = maxBlock;
    nominalBlockLength = nominalBlock;
    // The same byte count sizes the atom buffers in connectPorts.
    sequenceSize = (int32_t) atomBufferBytes();
    sampleRateOption = (float) sampleRate;

    auto& map = uridMap;
    const auto intType = map.map (LV2_ATOM__Int);
    const auto option = [] (LV2_URID key, LV2_URID type, const void* value, uint32_t size)
    { return LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, key, size, type, value }; };

    // The all-zero entry ends the option array.
    options = {
        option (map.map (LV2_BUF_SIZE__minBlockLength), intType, &minBlockLength, sizeof (int32_t)),
        option (map.map (LV2_BUF_SIZE__maxBlockLength), intType, &maxBlockLength, sizeof (int32_t)),
        option (map.map (LV2_BUF_SIZE__nominalBlockLength), intType, &nominalBlockLength, sizeof (int32_t)),
        option (map.map (LV2_BUF_SIZE__sequenceSize), intType, &sequenceSize, sizeof (int32_t)),
        option (map.map (LV2_PARAMETERS__sampleRate), map.map (LV2_ATOM__Float), &sampleRateOption, sizeof (float)),
        LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };

    // The last block of a file may be shorter than the others, so the length is bounded
    // but not fixed.
    features = {
        { LV2_URID__map, uridMap.getMapFeatureData() },
        { LV2_URID__unmap, uridMap.getUnmapFeatureData() },
        { LV2_OPTIONS__options, options.data() },
        { LV2_BUF_SIZE__boundedBlockLength, nullptr },
    };

    // featureList points into features and ends with a null pointer, the form
    // lilv_plugin_instantiate takes.
    featureList.clear();

    for (const auto& feature : features)
        featureList.push_back (&feature);

    featureList.push_back (nullptr);

    instance = lilv_plugin_instantiate (plugin, sampleRate, featureList.data());

    if (instance == nullptr)
        return "the plug-in refused to instantiate";

    // Ports are connected before activation, and with maxBlock so each audio buffer holds the
    // longest block process may run.
    if (const auto error = connectPorts (maxBlock); ! error.empty())
        return error;

    lilv_instance_activate (instance);
    return {};
}

std::string Lv2TestHost::connectPorts (int maxBlock)
{
    // The atom buffers are vectors of 64-bit words so the sequences are 8-byte aligned as LV2
    // atoms need; 65536 bytes give 8192 words.
    const auto atomWords = (size_t) sequenceSize / sizeof (uint64_t);
    atomInput.assign (atomWords, 0);
    atomOutput.assign (atomWords, 0);

    std::vector<float> minimums (ports.size()), maximums (ports.size()), defaults (ports.size());
    // Gets all ports' defaults in one call; a port without a default comes back as NaN and is
    // replaced by 0 below.
    lilv_plugin_get_port_ranges_float (plugin, minimums.data(), maximums.data(), defaults.data());

    for (const auto& port : ports)
    {
        void* data = nullptr;

        if (port.kind == Port::Kind::audio)
        {
            // Audio buffers are appended in port order, so the nth audio input and output pair
            // with the nth channel in process.
            auto& buffers = port.isInput ? audioInputs : audioOutputs;
            buffers.emplace_back ((size_t) maxBlock, 0.0f);
            data = buffers.back().data();
        }
        else if (port.kind == Port::Kind::atom)
        {
            data = port.isInput ? atomInput.data() : atomOutput.data();
        }
        else
        {
            const auto defaultValue = std::isnan (defaults[port.index]) ? 0.0f : defaults[port.index];
            controlValues.push_back ({ defaultValue });
            auto* value = controlValues.back().data();

            // Rendering a file is offline work: tell the plug-in it is free-wheeling.
            if (port.designation == LV2_CORE__freeWheeling)
                *value = 1.0f;

            // setEnabled writes the host's bypass through this pointer between runs; until then
            // the port keeps its declared default.
            if (port.designation == LV2_CORE__enabled)
                enabledPort = value;

            data = value;
        }

        lilv_instance_connect_port (instance, port.index, data);
    }

    // process writes each channel's output back where its input came from, so inputs and outputs
    // must match in number, and there must be at least one.
    if (audioInputs.empty() || audioInputs.size() != audioOutputs.size())
        return "the plug-in's audio inputs and outputs do not pair up";

    return {};
}

std::string Lv2TestHost::setEnabled (bool enabled)
{
    // Without an lv2:enabled port a request for the host's bypass is an error, not a silent no-op.
    if (enabledPort == nullptr)
        return "the plug-in has no lv2:enabled port for the host's bypass";

    *enabledPort = enabled ? 1.0f : 0.0f;
    return {};
}

std::string Lv2TestHost::setParameter (const std::string& id, float value)
{
    const NodeOwner writable { lilv_new_uri (world, LV2_PATCH__writable) };
    LilvNodes* parameters = lilv_plugin_get_value (plugin, writable.node);
    std::string parameterUri;

    LILV_FOREACH (nodes, i, parameters)
    {
        const std::string uri = lilv_node_as_uri (lilv_nodes_get (parameters, i));

        // Matches the id as the last segment of a writable parameter's URI, after ':' or '#':
        // "mix" matches "<plug-in>:mix" but not "<plug-in>:automix". When several match, the last
        // one found wins.
        if (uri.size() > id.size() && uri.compare (uri.size() - id.size(), id.size(), id) == 0
            && (uri[uri.size() - id.size() - 1] == ':' || uri[uri.size() - id.size() - 1] == '#'))
            parameterUri = uri;
    }

    lilv_nodes_free (parameters);

    if (parameterUri.empty())
        return "the plug-in declares no writable parameter " + id;

    // The change is only queued; it reaches the plug-in in the next block's input sequence.
    pendingParameters.emplace_back (uridMap.map (parameterUri.c_str()), value);
    return {};
}

// Rewrites the input sequence from the start of the buffer for each block, putting every queued
// patch:Set at frame time 0 so it applies from the block's first sample, then empties the queue so
// each change goes out once.
void Lv2TestHost::writeInputSequence()
{
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, uridMap.getMapFeatureData());
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (atomInput.data()), atomInput.size() * sizeof (uint64_t));

    LV2_Atom_Forge_Frame sequence;
    // Unit 0 leaves the event times in audio frames.
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);

    for (const auto& [property, value] : pendingParameters)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, uridMap.map (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, uridMap.map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, property);
        lv2_atom_forge_key (&forge, uridMap.map (LV2_PATCH__value));
        lv2_atom_forge_float (&forge, value);
        lv2_atom_forge_pop (&forge, &object);
    }

    lv2_atom_forge_pop (&forge, &sequence);
    pendingParameters.clear();
}

// Called before each run because the plug-in writes its output over this header; 65536 bytes leave
// a capacity of 65528 after the 8-byte atom header.
void Lv2TestHost::resetOutputSequence()
{
    // An output sequence port gets its capacity as the atom size and the Chunk type.
    auto* atom = reinterpret_cast<LV2_Atom*> (atomOutput.data());
    atom->size = (uint32_t) (atomOutput.size() * sizeof (uint64_t) - sizeof (LV2_Atom));
    atom->type = uridMap.map (LV2_ATOM__Chunk);
}

std::string Lv2TestHost::process (std::vector<std::vector<float>>& channels, int blockSize, const BeforeBlock& beforeBlock)
{
    if (instance == nullptr)
        return "no instance to run";

    if (channels.size() != audioInputs.size())
        return "the plug-in takes " + std::to_string (audioInputs.size()) + " channels, the file has "
               + std::to_string (channels.size());

    // A longer block would overrun the audio buffers sized in connectPorts.
    if (blockSize < 1 || blockSize > maxBlockLength)
        return "block size must be 1 to the maximum block length " + std::to_string (maxBlockLength);

    const auto numFrames = channels.empty() ? size_t { 0 } : channels.front().size();

    for (size_t start = 0; start < numFrames; start += (size_t) blockSize)
    {
        // The callback gets the block index (start 1024 with blocks of 512 is block 2) and may
        // queue parameters or set the enabled port before that block runs.
        if (beforeBlock)
            if (const auto error = beforeBlock (start / (size_t) blockSize); ! error.empty())
                return error;

        // The last block may be short: 1000 frames in blocks of 512 run as 512 and then 488, as
        // the bounded block length feature allows.
        const auto length = std::min ((size_t) blockSize, numFrames - start);

        for (size_t channel = 0; channel < channels.size(); ++channel)
            std::copy_n (channels[channel].begin() + (std::ptrdiff_t) start, length, audioInputs[channel].begin());

        // The sequence is written after the callback so the changes it queued go into this block.
        writeInputSequence();
        resetOutputSequence();
        lilv_instance_run (instance, (uint32_t) length);

        // The output replaces the input in place, so channels holds the rendered audio when
        // process returns.
        for (size_t channel = 0; channel < channels.size(); ++channel)
            std::copy_n (audioOutputs[channel].begin(), length, channels[channel].begin() + (std::ptrdiff_t) start);
    }

    return {};
}
