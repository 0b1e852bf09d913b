#pragma once

#include "tools/RenderOptions.h"

#include <functional>
#include <string>
#include <vector>

// Reads kestrova-render's command line. Each option is one row of a table (name, argument,
// help and what it does to the options), so adding an option is adding a row; the usage
// text is made from the same table.
class RenderOptionParser
{
public:
    struct Result
    {
        RenderOptions options;
        juce::String error; // empty when the command line is usable
        juce::StringArray warnings;
    };

    static Result parse (const std::vector<std::string>& arguments);
    static juce::String usage();

private:
    struct Option
    {
        const char* name;
        const char* argumentName; // nullptr: the option takes no argument
        const char* help;
        // Returns an error text, or an empty string when the argument was taken.
        std::function<juce::String (RenderOptions&, const std::string& argument, juce::StringArray& warnings)> apply;
        // Whether it may be given more than once; an option that takes one value is refused
        // when given twice, since one of the two would be dropped without a word.
        bool repeatable = false;
    };

    static const std::vector<Option>& options();
};
