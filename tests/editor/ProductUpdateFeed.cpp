/*
 * Keeps one loopback feed server for the whole test program and points the product's update
 * service at it before any test runs, through a global test environment. restart stops the
 * service, clears its result, sets the server's next reply and notes the request count, so
 * requests() counts only from there. tickThroughCheck drives the window's timer until its check
 * starts, waits for an outcome, then ticks once more.
 */
#include "ProductUpdateFeed.h"

#include <gtest/gtest.h>

namespace
{
struct Feed
{
    Feed()
        : server (ProductUpdateFeed::announcing ("1.0.1"))
    {
        auto config = TheKestrovaAudioProcessorEditor::makeUpdateConfig();
        config.feedUrl = server.feedUrl();
        VantrellUpdate::serviceFor (config);
    }

    LoopbackFeedServer server;
    int requestsBefore = 0;
};

Feed& feed()
{
    // Built on first call only, so the service registration in Feed's constructor happens once.
    static Feed instance;
    return instance;
}

// Registers the service before the first test, whatever runs first.
class Registration : public testing::Environment
{
public:
    void SetUp() override { feed(); }
};

[[maybe_unused]] const auto* const registration = testing::AddGlobalTestEnvironment (new Registration());
} // namespace

namespace ProductUpdateFeed
{
VantrellUpdate::Service& restart (LoopbackFeedServer::Reply reply)
{
    auto& f = feed();
    auto& service = *VantrellUpdate::serviceFor (TheKestrovaAudioProcessorEditor::makeUpdateConfig());

    // Stopping the thread first keeps a running check from overwriting the reset below.
    service.stopThread (2000);
    service.state = VantrellUpdate::Service::idle;
    service.latestVersion = {};

    f.server.setReply (std::move (reply));
    f.requestsBefore = f.server.requestCount();
    return service;
}

int requests()
{
    auto& f = feed();
    return f.server.requestCount() - f.requestsBefore;
}

LoopbackFeedServer::Reply announcing (const char* version)
{
    return { 200, std::string (R"({ "product": "the-kestrova", "latestStable": ")") + version + "\" }" };
}

bool waitForOutcome (VantrellUpdate::Service& service, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    // Any state up to checking means no outcome yet; with the default 10000 ms it gives up after
    // about 10 s.
    while (service.state.load() <= VantrellUpdate::Service::checking)
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (5);
    }

    return true;
}

bool tickThroughCheck (TheKestrovaAudioProcessorEditor& window, VantrellUpdate::Service& service)
{
    while (! window.updateCheckStarted)
        window.timerCallback();

    if (! waitForOutcome (service))
        return false;

    // This extra tick lets the window poll the stored outcome.
    window.timerCallback();
    return true;
}
} // namespace ProductUpdateFeed
