#include "support/PrivateDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The editor's tests drive the framework's real mouse handling, which asks the
// window system where the pointer is.
bool editorTestsSelected()
{
    auto& unitTest = *testing::UnitTest::GetInstance();

    for (int i = 0; i < unitTest.total_test_suite_count(); ++i)
    {
        const auto& suite = *unitTest.GetTestSuite (i);

        for (int j = 0; j < suite.total_test_count(); ++j)
        {
            const auto& test = *suite.GetTestInfo (j);

            if (test.should_run() && std::string (test.file()).find ("tests/editor/") != std::string::npos)
                return true;
        }
    }

    return false;
}

// One process-wide JUCE environment (message manager, fonts, images) for every
// test. It is made after the test filter is known, so that only runs with editor
// tests start a display, and before the framework first talks to the window system.
class JuceEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (editorTestsSelected())
        {
            ASSERT_TRUE (PrivateDisplay::start()) << "the editor tests need Xvfb";
        }

        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override
    {
        juce.reset();
        PrivateDisplay::stop();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
