#include "editor/UrlLauncher.h"

#include <gtest/gtest.h>

namespace
{
using KestrovaGUI::UrlLauncher;

// No test of this program may start a browser or a mail program: an address that
// reaches the launcher outside a test's own replacement fails the test that sent it.
const UrlLauncher::ScopedReplacement noLaunches ([] (const juce::URL& url)
    { ADD_FAILURE() << "a test tried to open " << url.toString (false); });

TEST (UrlLauncher, ReplacementsNestAndRestoreTheOneBefore)
{
    juce::StringArray outer, inner;

    {
        const UrlLauncher::ScopedReplacement first ([&] (const juce::URL& url)
            { outer.add (url.toString (false)); });

        UrlLauncher::open ("https://www.vantrell.example/a.html");

        {
            const UrlLauncher::ScopedReplacement second ([&] (const juce::URL& url)
                { inner.add (url.toString (false)); });

            UrlLauncher::open ("mailto:support@vantrell.example");
        }

        UrlLauncher::open ("https://www.vantrell.example/b.html");
    }

    EXPECT_EQ (outer, juce::StringArray ({ "https://www.vantrell.example/a.html", "https://www.vantrell.example/b.html" }));
    EXPECT_EQ (inner, juce::StringArray ({ "mailto:support@vantrell.example" }));
}
} // namespace
