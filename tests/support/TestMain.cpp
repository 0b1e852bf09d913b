#include "support/PrivateDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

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

int countThreads()
{
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}

// A framework thread ends in two steps: it tells its owner that it is done, then the
// system runs its thread-local clean-up as it exits (the network library's, for the update
// check). A process that exits between the two leaves that clean-up undone, and the leak
// check of the sanitized build reports what it would have freed. So the threads that the
// tests started are let finish before the process exits; the ones that were there before
// the first test (a shared feed server's) end with the process.
class ThreadsStartedByTests : public testing::EmptyTestEventListener
{
public:
    void OnEnvironmentsSetUpEnd (const testing::UnitTest&) override { before = countThreads(); }

    void waitForThemToEnd() const
    {
        // Within a bound, in case one never does.
        constexpr int kLongestWaitMs = 5000;
        constexpr int kPollMs = 5;

        for (int waited = 0; waited < kLongestWaitMs && countThreads() > before; waited += kPollMs)
            std::this_thread::sleep_for (std::chrono::milliseconds (kPollMs));
    }

private:
    int before = 1;
};
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    testing::AddGlobalTestEnvironment (new JuceEnvironment());
    auto* const threads = new ThreadsStartedByTests();
    testing::UnitTest::GetInstance()->listeners().Append (threads); // owned by the list
    const auto result = RUN_ALL_TESTS();
    threads->waitForThemToEnd();
    return result;
}
