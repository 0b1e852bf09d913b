// kestrova-lv2-render: runs the built LV2 bundle over a stereo WAV file in fixed blocks,
// through lilv as a real LV2 host does, and writes the output as 32-bit float.
//
//   kestrova-lv2-render --bundle DIR --in FILE --out FILE [--block N] [--max-block N]
//                       [--set ID=VALUE]... [--state-in FILE] [--state-out FILE]
//
// --state-in restores a state that lilv wrote as Turtle before the first block, as a host
// opening a project does; --state-out writes the instance's state after the last block.

#include "Lv2StateFile.h"
#include "Lv2TestHost.h"
#include "StereoWav.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>

namespace
{
constexpr const char* kPluginUri = "https://www.vantrell.example/plugins/the-kestrova";

struct Options
{
    std::string bundle, input, output, stateIn, stateOut;
    int blockSize = 512;
    int maxBlockSize = 0; // 0: the block size
    std::vector<std::pair<std::string, float>> parameters;
};

bool readInt (const std::string& text, int& result)
{
    char* end = nullptr;
    const auto value = std::strtol (text.c_str(), &end, 10);
    result = (int) value;
    return ! text.empty() && *end == '\0' && value >= 1 && value <= (1 << 20);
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
            {
                const auto equals = a.find ('=');

                if (equals == std::string::npos)
                    return "expected ID=VALUE, got " + a;

                options.parameters.emplace_back (a.substr (0, equals), std::strtof (a.c_str() + equals + 1, nullptr));
                return std::string();
            } },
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

    Lv2TestHost host;
    const auto maxBlockSize = options.maxBlockSize > 0 ? options.maxBlockSize : options.blockSize;

    if (const auto error = host.load (options.bundle, kPluginUri); ! error.empty())
        return fail (error);

    if (const auto error = host.instantiate (audio.sampleRate, options.blockSize, maxBlockSize); ! error.empty())
        return fail (error);

    if (! options.stateIn.empty())
        if (const auto error = Lv2StateFile::restore (host, options.stateIn); ! error.empty())
            return fail (error);

    for (const auto& [id, value] : options.parameters)
        if (const auto error = host.setParameter (id, value); ! error.empty())
            return fail (error);

    if (const auto error = host.process (audio.channels, options.blockSize); ! error.empty())
        return fail (error);

    if (const auto error = audio.writeFloat (options.output); ! error.empty())
        return fail (error);

    if (! options.stateOut.empty())
        if (const auto error = Lv2StateFile::save (host, options.stateOut); ! error.empty())
            return fail (error);

    return 0;
}
