/*
 * Parses kestrova-render's command line against one table of options, the same table the help text
 * is built from. Each entry gives the option's name, its argument's name (null when it takes
 * none), its help line, and a function. That function applies the argument to RenderOptions and
 * returns an error text or an empty string, and it may add warnings. parse reads the arguments in
 * order and stops at the first error. The checks that involve several options run after the loop.
 * File names are kept as raw bytes, while numbers and settings are read as text.
 */
#include "tools/RenderOptionParser.h"

#include "tools/NumberText.h"
#include "tools/SessionState.h"

#include <algorithm>
#include <set>

namespace
{
// result is written only on success, so '0', '-3' or a value above kLargestBlockSize leaves the
// earlier block size untouched.
juce::String readBlockSize (const juce::String& text, const char* what, int& result)
{
    const auto value = NumberText::parseInteger (text);

    if (! value.has_value())
        return juce::String (what) + " is not a whole number: '" + text + "'";

    if (*value < 1)
        return juce::String (what) + " must be at least 1, got " + text;

    if (*value > RenderOptions::kLargestBlockSize)
        return juce::String (what) + " must be at most " + juce::String (RenderOptions::kLargestBlockSize) + ", got " + text;

    result = (int) *value;
    return {};
}

juce::String asText (const std::string& argument)
{
    // Used for messages and for parsing numbers, ids and preset names; file names bypass it.
    return juce::String::fromUTF8 (argument.data(), (int) argument.size());
}

// An option that names a file: kept as given, byte for byte.
auto setsName (std::string RenderOptions::*name)
{
    // One lambda serves any std::string field of RenderOptions, so each file option needs only the
    // field's pointer. It never fails.
    return [name] (RenderOptions& options, const std::string& argument, juce::StringArray&)
    {
        options.*name = argument;
        return juce::String();
    };
}

juce::String setBlockSize (RenderOptions& options, const std::string& argument, juce::StringArray&)
{
    return readBlockSize (asText (argument), "block size", options.blockSize);
}

juce::String setMaxBlockSize (RenderOptions& options, const std::string& argument, juce::StringArray&)
{
    return readBlockSize (asText (argument), "maximum block size", options.maxBlockSize);
}

juce::String addParameterSetting (RenderOptions& options, const std::string& argument, juce::StringArray& warnings)
{
    ParameterSetting setting;
    const auto error = ParameterSetting::parse (asText (argument), setting, warnings);

    if (error.isNotEmpty())
        return error;

    // The last value given for a parameter is the one it gets, so it is the one kept.
    auto& settings = options.parameterSettings;
    // Example: "--set widthHigh=100 --set widthHigh=150" keeps a single setting of 150, moved to
    // the end of the list. Warnings added for the earlier value remain.
    settings.erase (std::remove_if (settings.begin(), settings.end(), [&] (const ParameterSetting& earlier)
                        { return earlier.id == setting.id; }),
        settings.end());
    settings.push_back (setting);
    return {};
}

juce::String setPreset (RenderOptions& options, const std::string& argument, juce::StringArray&)
{
    // A negative index marks an unknown name; it stays in the options, but the returned error ends
    // the parse.
    options.presetIndex = SessionState::findFactoryPreset (asText (argument));

    if (options.presetIndex < 0)
        return "unknown preset '" + asText (argument) + "'; the presets are: " + SessionState::listFactoryPresets();

    return {};
}

juce::String setSnapshotScale (RenderOptions& options, const std::string& argument, juce::StringArray&)
{
    const auto value = NumberText::parseNumber (asText (argument));

    if (! value.has_value())
        return "snapshot scale is not a number: '" + asText (argument) + "'";

    // Both bounds are inclusive.
    if (*value < RenderOptions::kSmallestSnapshotScale || *value > RenderOptions::kLargestSnapshotScale)
        return "snapshot scale must be from " + NumberText::format (RenderOptions::kSmallestSnapshotScale) + " to "
               + NumberText::format (RenderOptions::kLargestSnapshotScale) + ", got " + asText (argument);

    options.snapshotScale = *value;
    return {};
}

juce::String askForHelp (RenderOptions& options, const std::string&, juce::StringArray&)
{
    options.showHelp = true;
    return {};
}
} // namespace

const std::vector<RenderOptionParser::Option>& RenderOptionParser::options()
{
    // Built once, on first use. Its order is the order of the help text and of the search in
    // parse. Only --set passes the trailing flag that parse reads as repeatable.
    static const std::vector<Option> table {
        { "--in", "FILE", "input WAV: 16/24-bit PCM or 32-bit float, mono or stereo; - for standard input (default: the demo signal)", setsName (&RenderOptions::inputName) },
        { "--out", "FILE", "output WAV, 32-bit float (default: kestrova-render.wav)", setsName (&RenderOptions::outputName) },
        { "--block", "N", "samples per processBlock call (default: 512)", setBlockSize },
        { "--max-block", "N", "maximum block size given to prepareToPlay (default: the block size)", setMaxBlockSize },
        { "--set", "ID=VALUE", "a parameter in its own units, e.g. widthHigh=150 (repeatable)", addParameterSetting, true },
        { "--preset", "NAME", "recall a factory preset before rendering, e.g. \"Open Air\"", setPreset },
        { "--state-in", "FILE", "restore a saved state before rendering, as a host opening a project", setsName (&RenderOptions::stateInName) },
        { "--state-out", "FILE", "write the processor's saved state after rendering", setsName (&RenderOptions::stateOutName) },
        { "--snapshot", "FILE.png", "picture the plug-in's window, open while rendering, as a PNG at the end", setsName (&RenderOptions::snapshotName) },
        { "--scale", "S", "the picture's scale, 1 to 1.4 times the window's size (default: 1)", setSnapshotScale },
        { "--help", nullptr, "show this help", askForHelp },
    };

    return table;
}

RenderOptionParser::Result RenderOptionParser::parse (const std::vector<std::string>& arguments)
{
    Result result;
    std::set<juce::String> given;

    // The condition checks result.error, so the loop also ends after any apply function returns an
    // error.
    for (size_t i = 0; i < arguments.size() && result.error.isEmpty(); ++i)
    {
        const auto name = asText (arguments[i]);
        const auto& table = options();
        const auto option = std::find_if (table.begin(), table.end(), [&] (const Option& o)
            { return name == o.name; });

        if (option == table.end())
        {
            result.error = "unknown option '" + name + "' (see --help)";
            break;
        }

        // Only options that take an argument are counted, so --help may be repeated. Example:
        // "--out a.wav --out b.wav" fails at the second --out, before its argument is read.
        if (option->argumentName != nullptr && ! option->repeatable && ! given.insert (name).second)
        {
            result.error = name + " given twice: it takes one " + option->argumentName;
            break;
        }

        std::string argument;

        if (option->argumentName != nullptr)
        {
            // Example: a trailing "--block" with nothing after it gives "--block needs N".
            if (i + 1 >= arguments.size())
            {
                result.error = name + " needs " + option->argumentName;
                break;
            }

            // The next argument is taken as it stands, even if it starts with "--": "--out --help"
            // writes to a file named --help.
            argument = arguments[++i];
        }

        // Options that take no argument are applied with an empty string.
        result.error = option->apply (result.options, argument, result.warnings);
    }

    const auto& options = result.options;

    // Checked only after all arguments, so --scale may come before --snapshot.
    if (result.error.isEmpty() && options.snapshotScale.has_value() && ! options.takesSnapshot())
        result.error = "--scale needs --snapshot FILE.png";

    // The processor is prepared for the largest block it will get; a larger one would run
    // past what it allocated.
    if (result.error.isEmpty() && options.maxBlockSize > 0 && options.blockSize > options.maxBlockSize)
        result.error = "--block " + juce::String (options.blockSize) + " is larger than --max-block " + juce::String (options.maxBlockSize);

    // The options are returned even with an error, holding whatever earlier arguments set.
    return result;
}

juce::String RenderOptionParser::usage()
{
    juce::String text = "Usage: kestrova-render [options]\n"
                        "Runs The Kestrova's processor over a WAV file (or the built-in demo signal) the way a\n"
                        "plug-in host does, writes the result and prints a summary.\n\nOptions:\n";

    for (const auto& option : options())
    {
        // An option without an argument shows its name alone. paddedRight only pads to 20
        // characters, so a longer left part is kept whole and pushes its help line to the right.
        const auto left = juce::String (option.name) + (option.argumentName != nullptr ? " " + juce::String (option.argumentName) : juce::String());
        text << "  " << left.paddedRight (' ', 20) << " " << option.help << "\n";
    }

    return text;
}
