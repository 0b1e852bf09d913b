// kestrova-lv2-render: runs the built LV2 bundle over a stereo WAV file in fixed blocks,
// through lilv as a real LV2 host does, and writes the output as 32-bit float.
//
//   kestrova-lv2-render --bundle DIR --in FILE --out FILE [--block N] [--max-block N]
//                       [--set ID=VALUE[@BLOCK]]... [--enabled 0|1[@BLOCK]]...
//                       [--state-in FILE] [--state-out FILE]
//
// --set sends a patch:Set of the parameter with the block of that index (the first block
// when no index is given), as a host's automation or a plug-in window would; --enabled sets
// the lv2:enabled port from that block on, which is the host's own bypass (0 bypasses).
// --state-in restores a state that lilv wrote as Turtle before the first block, as a host
// opening a project does; --state-out writes the instance's state after the last block.

#include "Lv2StateFile.h"
#include "Lv2TestHost.h"
#include "StereoWav.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr const char* kPluginUri = "https://www.vantrell.example/plugins/the-kestrova";

using Action = std::function<std::string (Lv2TestHost&)>;

// Something the host does before the block of the given index.
struct BlockEvent
{
    size_t block;
    Action apply;
};

struct Options
{
    std::string bundle, input, output, stateIn, stateOut;
    int blockSize = 512;
    int maxBlockSize = 0; // 0: the block size
    std::vector<BlockEvent> events;
};

bool readInt (const std::string& text, int& result, int minimum = 1)
{
    char* end = nullptr;
    const auto value = std::strtol (text.c_str(), &end, 10);
    result = (int) value;
    return ! text.empty() && *end == '\0' && value >= minimum && value <= (1 << 20);
}

// "ID=VALUE": a patch:Set of the parameter.
std::string parameterAction (const std::string& text, Action& action)
{
    const auto equals = text.find ('=');

    if (equals == std::string::npos)
        return "expected ID=VALUE, got " + text;

    const auto id = text.substr (0, equals);
    const auto value = std::strtof (text.c_str() + equals + 1, nullptr);
    action = [id, value] (Lv2TestHost& host)
    { return host.setParameter (id, value); };
    return {};
}

// "0" or "1": the value of the enabled port.
std::string enabledAction (const std::string& text, Action& action)
{
    if (text != "0" && text != "1")
        return "expected 0 or 1 for --enabled, got " + text;

    const auto enabled = text == "1";
    action = [enabled] (Lv2TestHost& host)
    { return host.setEnabled (enabled); };
    return {};
}

// Adds what "WHAT[@BLOCK]" asks for, before that block (the first without "@BLOCK").
std::string addEvent (const std::string& argument, Options& options, std::string (*makeAction) (const std::string&, Action&))
{
    const auto at = argument.rfind ('@');
    int block = 0;

    if (at != std::string::npos && ! readInt (argument.substr (at + 1), block, 0))
        return "bad block index in " + argument;

    Action action;

    if (const auto error = makeAction (argument.substr (0, at), action); ! error.empty())
        return error;

    options.events.push_back ({ (size_t) block, std::move (action) });
    return {};
}

std::string parse (int argc, char* argv[], Options& options)
{
    using Apply = std::function<std::string (const std::string&)>;
    const std::map<std::string, Apply> table {
        { "--bundle", [&] (const std::string& a)
            { options.bundle = a; return std::string(); } },
        { "--in", [&] (const std::string& a)
            { options.input = a; return std::string(); } },
        { "--out", [&] (const std::string& a)
            { options.output = a; return std::string(); } },
        { "--state-in", [&] (const std::string& a)
            { options.stateIn = a; return std::string(); } },
        { "--state-out", [&] (const std::string& a)
            { options.stateOut = a; return std::string(); } },
        { "--block", [&] (const std::string& a)
            { return readInt (a, options.blockSize) ? "" : "bad block size " + a; } },
        { "--max-block", [&] (const std::string& a)
            { return readInt (a, options.maxBlockSize) ? "" : "bad maximum block size " + a; } },
        { "--set", [&] (const std::string& a)
            { return addEvent (a, options, parameterAction); } },
        { "--enabled", [&] (const std::string& a)
            { return addEvent (a, options, enabledAction); } },
    };

    for (int i = 1; i < argc; i += 2)
    {
        const auto option = table.find (argv[i]);

        if (option == table.end() || i + 1 >= argc)
            return std::string ("bad or incomplete option ") + argv[i];

        if (const auto error = option->second (argv[i + 1]); ! error.empty())
            return error;
    }

    if (options.bundle.empty() || options.input.empty() || options.output.empty())
        return "--bundle, --in and --out are required";

    return {};
}

int fail (const std::string& message)
{
    std::cerr << "kestrova-lv2-render: error: " << message << std::endl;
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    Options options;

    if (const auto error = parse (argc, argv, options); ! error.empty())
        return fail (error);

    StereoWav audio;

    if (const auto error = audio.read (options.input); ! error.empty())
        return fail (error);

    // An event after the last block would silently never happen.
    const auto numBlocks = (audio.numFrames() + (size_t) options.blockSize - 1) / (size_t) options.blockSize;

    for (const auto& event : options.events)
        if (event.block > 0 && event.block >= numBlocks)
            return fail ("block " + std::to_string (event.block) + " is past the last block, " + std::to_string (numBlocks - 1));

    Lv2TestHost host;
    const auto maxBlockSize = options.maxBlockSize > 0 ? options.maxBlockSize : options.blockSize;

    if (const auto error = host.load (options.bundle, kPluginUri); ! error.empty())
        return fail (error);

    if (const auto error = host.instantiate (audio.sampleRate, options.blockSize, maxBlockSize); ! error.empty())
        return fail (error);

    if (! options.stateIn.empty())
        if (const auto error = Lv2StateFile::restore (host, options.stateIn); ! error.empty())
            return fail (error);

    const auto applyEvents = [&] (size_t block)
    {
        for (const auto& event : options.events)
            if (event.block == block)
                if (const auto error = event.apply (host); ! error.empty())
                    return error;

        return std::string();
    };

    if (const auto error = host.process (audio.channels, options.blockSize, applyEvents); ! error.empty())
        return fail (error);

    if (const auto error = audio.writeFloat (options.output); ! error.empty())
        return fail (error);

    if (! options.stateOut.empty())
        if (const auto error = Lv2StateFile::save (host, options.stateOut); ! error.empty())
            return fail (error);

    return 0;
}
