/*
 * Tests RenderOptionParser::parse on word lists, mostly made by splitting a command line on
 * spaces. The tests cover the block sizes and the demo-or-file choice it reads, the error text it
 * gives for bad lines, clamping of --set values with a warning, and the last value kept per
 * parameter. They also cover the snapshot name and scale, and check that usage() names each
 * option. Each table-driven test wraps its case in SCOPED_TRACE, so a failure names its command
 * line.
 */
#include "tools/RenderOptionParser.h"
#include "engine/KestrovaParameters.h"

#include <gtest/gtest.h>

namespace
{
// Splits only on spaces and treats no character as a quote, so no word in these tests can itself
// contain a space.
std::vector<std::string> split (const char* commandLine)
{
    std::vector<std::string> words;

    for (const auto& word : juce::StringArray::fromTokens (commandLine, " ", ""))
        words.push_back (word.toStdString());

    return words;
}

TEST (RenderOptionParser, ReadsBlockSizesAndFiles)
{
    struct Case
    {
        const char* commandLine;
        int blockSize;
        // preparedBlockSize() follows --max-block when it is given, else the block size: "--block
        // 1" gives 1 and 1, while "--max-block 4096" gives the default block size and 4096.
        int preparedBlockSize;
        // Only the case that gives both --in and --out expects false here.
        bool rendersDemo;
    };

    // 1048576 is accepted and equals kLargestBlockSize, one more is refused further down. Leading
    // zeros and a plus sign still read as whole numbers, so 00000000000000000001 is 1.
    const Case cases[] {
        { "", RenderOptions::kDefaultBlockSize, RenderOptions::kDefaultBlockSize, true },
        { "--block 1", 1, 1, true },
        { "--block 100 --max-block 512", 100, 512, true },
        { "--block 64 --max-block 64", 64, 64, true },
        { "--max-block 4096", RenderOptions::kDefaultBlockSize, 4096, true },
        { "--in a.wav --out b.wav --block 7", 7, 7, false },
        { "--block 1048576", RenderOptions::kLargestBlockSize, RenderOptions::kLargestBlockSize, true },
        { "--block 00000000000000000001", 1, 1, true },
        { "--block +64 --max-block 0000000000000000000000128", 64, 128, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.commandLine);
        const auto result = RenderOptionParser::parse (split (c.commandLine));
        // An ASSERT returns from the whole test, so one refused line also stops the cases after
        // it.
        ASSERT_TRUE (result.error.isEmpty()) << result.error;
        EXPECT_EQ (result.options.blockSize, c.blockSize);
        EXPECT_EQ (result.options.preparedBlockSize(), c.preparedBlockSize);
        EXPECT_EQ (result.options.rendersDemo(), c.rendersDemo);
    }
}

TEST (RenderOptionParser, RefusesBadCommandLinesWithAReason)
{
    struct Case
    {
        const char* commandLine;
        // Only a substring is checked, so a message may carry more text, such as the value given,
        // around it.
        const char* errorContains;
    };

    // "--max-block 64" alone fails against the default block size, which the message names as
    // --block 512. A huge negative block is reported as too small rather than as unreadable.
    const Case cases[] {
        { "--block 0", "block size must be at least 1" },
        { "--block -4", "block size must be at least 1" },
        { "--max-block 0", "maximum block size must be at least 1" },
        { "--block 512 --max-block 100", "--block 512 is larger than --max-block 100" },
        { "--max-block 64", "--block 512 is larger than --max-block 64" },
        { "--block 1048577", "block size must be at most 1048576" },
        { "--block 99999999999999999999", "block size must be at most 1048576, got 99999999999999999999" },
        { "--block -99999999999999999999", "block size must be at least 1" },
        { "--block 1e3", "not a whole number" },
        { "--block 12x", "not a whole number" },
        { "--block 2.5", "not a whole number" },
        { "--block", "--block needs N" },
        { "--in", "--in needs FILE" },
        { "--frobnicate", "unknown option '--frobnicate'" },
        { "input.wav", "unknown option 'input.wav'" },
        { "--set widthHigh", "expected ID=VALUE" },
        { "--set widthhigh=150", "unknown parameter 'widthhigh'" },
        { "--set widthHigh=", "not a number" },
        { "--set widthHigh=wide", "not a number" },
        { "--set widthHigh=150%", "not a number" },
        { "--set widthHigh=nan", "not a number" },
        { "--set widthHigh=inf", "not a number" },
        { "--snapshot a.png --scale 0.99", "snapshot scale must be from 1 to 1.4, got 0.99" },
        { "--snapshot a.png --scale 1.41", "snapshot scale must be from 1 to 1.4, got 1.41" },
        { "--snapshot a.png --scale -1.2", "snapshot scale must be from 1 to 1.4" },
        { "--snapshot a.png --scale 1e309", "snapshot scale must be from 1 to 1.4, got 1e309" },
        { "--snapshot a.png --scale big", "snapshot scale is not a number: 'big'" },
        { "--snapshot a.png --scale", "--scale needs S" },
        { "--snapshot", "--snapshot needs FILE.png" },
        { "--scale 1.2", "--scale needs --snapshot FILE.png" },
        // An option that takes one value keeps none of two without a word.
        { "--in a.wav --in b.wav", "--in given twice: it takes one FILE" },
        { "--out a.wav --in x.wav --out a.wav", "--out given twice: it takes one FILE" },
        { "--block 64 --block 128", "--block given twice: it takes one N" },
        { "--max-block 64 --max-block 64", "--max-block given twice: it takes one N" },
        { "--preset Default --preset Default", "--preset given twice: it takes one NAME" },
        { "--state-in a --state-in b", "--state-in given twice: it takes one FILE" },
        { "--state-out a --state-out b", "--state-out given twice: it takes one FILE" },
        { "--snapshot a.png --snapshot b.png", "--snapshot given twice: it takes one FILE.png" },
        { "--snapshot a.png --scale 1 --scale 1.2", "--scale given twice: it takes one S" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.commandLine);
        const auto result = RenderOptionParser::parse (split (c.commandLine));
        // An empty error contains none of these texts, so a line that parses cleanly fails here.
        EXPECT_TRUE (result.error.contains (c.errorContains)) << result.error;
    }
}

TEST (RenderOptionParser, UnknownParameterListsAllNine)
{
    const auto result = RenderOptionParser::parse (split ("--set stereoWidth=100"));

    // Every id in KestrovaParameters::kTable must appear in the message, so the message has to
    // list the whole table.
    for (const auto& definition : KestrovaParameters::kTable)
        EXPECT_TRUE (result.error.contains (definition.id)) << definition.id;
}

TEST (RenderOptionParser, ClampsOutOfRangeValuesWithAWarning)
{
    struct Case
    {
        const char* setting;
        float expected;
        bool warns;
    };

    // Out-of-range values are clamped to the nearer end with one warning; mono=2 becomes 1. A
    // value exactly at an end, such as integrity=100 or crossoverLowMid=60, is kept without a
    // warning.
    const Case cases[] {
        { "widthHigh=250", 200.0f, true },
        { "perspective=-0.5", 0.0f, true },
        { "crossoverLowMid=10", 60.0f, true },
        { "crossoverMidHigh=20000", 12000.0f, true },
        { "mono=2", 1.0f, true },
        { "integrity=100", 100.0f, false },
        { "crossoverLowMid=60", 60.0f, false },
        { "widthLow=1.5e2", 150.0f, false },
        // Too large for a double, and clamped as the large number it is.
        { "widthHigh=1e308", 200.0f, true },
        { "widthHigh=1e309", 200.0f, true },
        { "widthHigh=-1e999", 0.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.setting);
        const auto result = RenderOptionParser::parse ({ "--set", c.setting });
        ASSERT_TRUE (result.error.isEmpty()) << result.error;
        ASSERT_EQ (result.options.parameterSettings.size(), 1u);
        // An exact comparison works because every expected value here is exactly representable as
        // a float.
        EXPECT_EQ (result.options.parameterSettings.front().value, c.expected);
        EXPECT_EQ (result.warnings.size(), c.warns ? 1 : 0);

        if (c.warns)
        {
            EXPECT_TRUE (result.warnings[0].contains ("clamped")) << result.warnings[0];
        }
    }
}

TEST (RenderOptionParser, KeepsTheLastValueGivenForEachParameter)
{
    // widthLow, given twice, keeps 20 and comes last: the list holds one entry per id, ordered by
    // each id's last --set. That puts mono, set in between, first.
    const auto result = RenderOptionParser::parse (split ("--set widthLow=10 --set mono=1 --set widthLow=20"));
    ASSERT_TRUE (result.error.isEmpty()) << result.error;
    ASSERT_EQ (result.options.parameterSettings.size(), 2u);
    EXPECT_EQ (result.options.parameterSettings[0].id, "mono");
    EXPECT_EQ (result.options.parameterSettings[1].id, "widthLow");
    EXPECT_EQ (result.options.parameterSettings[1].value, 20.0f);
}

TEST (RenderOptionParser, ReadsTheSnapshotAndItsScale)
{
    struct Case
    {
        const char* commandLine;
        bool takesSnapshot;
        double scale;
    };

    // snapshotScale is empty unless --scale is given, hence value_or (1.0) below. --scale may come
    // before --snapshot, and 1.4 is accepted as the top of the range.
    const Case cases[] {
        { "", false, 1.0 },
        { "--snapshot a.png", true, 1.0 },
        { "--snapshot a.png --scale 1", true, 1.0 },
        { "--scale 1.25 --snapshot a.png", true, 1.25 },
        { "--snapshot a.png --scale 1.4", true, 1.4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.commandLine);
        const auto result = RenderOptionParser::parse (split (c.commandLine));
        ASSERT_TRUE (result.error.isEmpty()) << result.error;
        EXPECT_EQ (result.options.takesSnapshot(), c.takesSnapshot);
        EXPECT_EQ (result.options.snapshotScale.value_or (1.0), c.scale);

        if (c.takesSnapshot)
        {
            EXPECT_EQ (result.options.snapshotName, "a.png");
        }
    }
}

TEST (RenderOptionParser, UsageNamesEveryOption)
{
    const auto usage = RenderOptionParser::usage();

    // Only the option names are looked for, not their descriptions or the words for their values.
    for (const auto* option : { "--in", "--out", "--block", "--max-block", "--set", "--snapshot", "--scale", "--help" })
        EXPECT_TRUE (usage.contains (option)) << option;
}
} // namespace
