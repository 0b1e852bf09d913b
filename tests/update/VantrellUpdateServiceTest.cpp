/*
 * Tests the update check. It covers the parsing of version text, the state a check ends in for
 * each feed served by a loopback server, the registry's single service per product id with its one
 * winning start, and a check that a server never answers. Each check is started as a window starts
 * one: state is moved from idle to checking by compare-exchange, then the thread starts.
 * waitForThreadToExit then lets the test read the state and latestVersion that the thread left.
 * The silent-server tests stop or destroy a service while its fetch waits and time how long that
 * takes.
 */
#include "update/VantrellUpdateService.h"
#include "update/LoopbackFeedServer.h"

#include <gtest/gtest.h>

using VantrellUpdate::Service;
using VantrellUpdate::Version;

namespace
{
//==============================================================================
struct VersionCase
{
    const char* name;
    const char* text;
    std::optional<Version> expected;
};

// As the table shows, a version is exactly three dot-separated runs of up to nine decimal digits,
// with leading zeros dropped. It may have one leading v or V and blanks around the whole. Signs,
// suffixes, inner blanks and empty parts are all refused.
const VersionCase versionCases[] = {
    { "Plain", "1.0.2", Version { 1, 0, 2 } },
    { "LowerV", "v1.0.2", Version { 1, 0, 2 } },
    { "UpperV", "V1.0.2", Version { 1, 0, 2 } },
    { "BlanksAround", " v1.0.2 ", Version { 1, 0, 2 } },
    { "LeadingZeros", "01.00.02", Version { 1, 0, 2 } },
    { "NineDigits", "123456789.0.0", Version { 123456789, 0, 0 } },
    { "TwoParts", "1.0", std::nullopt },
    { "FourParts", "1.0.1.0", std::nullopt },
    { "Suffix", "1.0.1-beta", std::nullopt },
    { "Letter", "1.0.x", std::nullopt },
    { "Empty", "", std::nullopt },
    { "OnlyV", "v", std::nullopt },
    { "TwoDots", "1..0", std::nullopt },
    { "TrailingDot", "1.0.", std::nullopt },
    { "TenDigits", "1234567890.0.0", std::nullopt },
    { "Sign", "+1.0.2", std::nullopt },
    { "InnerBlank", "1. 0.2", std::nullopt },
    { "TwoVs", "vv1.0.2", std::nullopt },
};

// Lets gtest print the version text in failure messages instead of the struct's bytes.
void PrintTo (const VersionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseVersion : public testing::TestWithParam<VersionCase>
{
};

TEST_P (ParseVersion, ReadsOnlyThreeDigitParts)
{
    const auto& c = GetParam();
    const auto parsed = VantrellUpdate::parseVersion (c.text);

    // ASSERT, so that when only one side has a value the optional is never dereferenced below.
    ASSERT_EQ (parsed.has_value(), c.expected.has_value());

    if (parsed)
    {
        EXPECT_EQ (parsed->major, c.expected->major);
        EXPECT_EQ (parsed->minor, c.expected->minor);
        EXPECT_EQ (parsed->patch, c.expected->patch);
    }
}

// The case's name becomes the test's name, so each name in the table must be unique and usable as
// an identifier.
INSTANTIATE_TEST_SUITE_P (Table, ParseVersion, testing::ValuesIn (versionCases), [] (const auto& info)
    { return std::string (info.param.name); });

//==============================================================================
const juce::String productId ("the-kestrova");
// The long-body cases expect a 16384-byte document to be read and a 16385-byte one to fail.
constexpr int maxFeedBytes = 16384;

VantrellUpdate::ProductConfig configFor (const juce::String& feedUrl, const char* currentVersion = "1.0.1")
{
    return { productId, feedUrl, "http://127.0.0.1/notes.html", currentVersion };
}

// What a window does: move the state from idle, then start the thread.
void startCheck (Service& service)
{
    auto expected = static_cast<int> (Service::idle);
    // compare_exchange_strong needs an int lvalue for the expected value. Asserting the exchange
    // makes sure this call, not another, moved the state.
    ASSERT_TRUE (service.state.compare_exchange_strong (expected, Service::checking));
    service.startThread (juce::Thread::Priority::low);
}

std::string feedDocument (const std::string& latestStable, const std::string& product = "\"the-kestrova\"")
{
    return "{\"product\":" + product + ",\"latestStable\":" + latestStable + "}";
}

std::string feedFor (const std::string& version)
{
    return feedDocument ("\"" + version + "\"");
}

// A document exactly `length` bytes long, padded inside a string, followed by blanks
// that take the whole body past the read limit.
std::string paddedDocument (size_t length)
{
    const std::string head = "{\"product\":\"the-kestrova\",\"latestStable\":\"1.0.2\",\"pad\":\"";
    const std::string tail = "\"}";
    // The head is 56 bytes and the tail 2, so a length of 16384 holds 16326 x's; length must be at
    // least 58.
    auto body = head + std::string (length - head.size() - tail.size(), 'x') + tail;
    // Every body comes to maxFeedBytes + 4000 = 20384 bytes, so the two long-body cases differ
    // only in where the JSON itself ends.
    return body + std::string (maxFeedBytes + 4000 - body.size(), ' ');
}

struct FeedCase
{
    std::string name;
    LoopbackFeedServer::Reply reply;
    // Holds a Service state as an int, the type the state atomic is compared with.
    int expectedState;
    std::string expectedLatest = {};
    const char* currentVersion = "1.0.1";
    // When true, the check is pointed at a port nobody listens on instead of at the server.
    bool refused = false;
};

std::vector<FeedCase> feedCases()
{
    using Reply = LoopbackFeedServer::Reply;
    using D = LoopbackFeedServer::Delivery;

    return {
        { "Equal", Reply { 200, feedFor ("1.0.1") }, Service::upToDate },
        { "NewerPatch", Reply { 200, feedFor ("1.0.2") }, Service::updateAvailable, "1.0.2" },
        { "NewerMinor", Reply { 200, feedFor ("1.1.0") }, Service::updateAvailable, "1.1.0" },
        { "NewerMajor", Reply { 200, feedFor ("2.0.0") }, Service::updateAvailable, "2.0.0" },
        { "NewerWithBlanksAndV", Reply { 200, feedFor (" v1.0.2 ") }, Service::updateAvailable, "1.0.2" },
        { "NewerWithUpperV", Reply { 200, feedFor ("V1.0.2") }, Service::updateAvailable, "1.0.2" },
        { "NewerWithLeadingZeros", Reply { 200, feedFor ("01.00.02") }, Service::updateAvailable, "1.0.2" },
        { "OlderPatch", Reply { 200, feedFor ("1.0.0") }, Service::upToDate },
        { "OlderMajor", Reply { 200, feedFor ("0.9.9") }, Service::upToDate },
        { "TwoParts", Reply { 200, feedFor ("1.0") }, Service::failed },
        { "FourParts", Reply { 200, feedFor ("1.0.1.0") }, Service::failed },
        { "Suffix", Reply { 200, feedFor ("1.0.1-beta") }, Service::failed },
        { "Letter", Reply { 200, feedFor ("1.0.x") }, Service::failed },
        { "EmptyVersion", Reply { 200, feedFor ("") }, Service::failed },
        { "TwoDots", Reply { 200, feedFor ("1..0") }, Service::failed },
        { "TenDigits", Reply { 200, feedFor ("1234567890.0.0") }, Service::failed },
        { "VersionAsNumber", Reply { 200, feedDocument ("1.02") }, Service::failed },
        { "ProductCase", Reply { 200, feedDocument ("\"1.0.2\"", "\"The-Kestrova\"") }, Service::failed },
        { "ProductMissing", Reply { 200, "{\"latestStable\":\"1.0.2\"}" }, Service::failed },
        { "NotAnObject", Reply { 200, "[\"the-kestrova\",\"1.0.2\"]" }, Service::failed },
        { "NotJson", Reply { 200, "<html>moved</html>" }, Service::failed },
        { "EmptyBody", Reply { 200, "" }, Service::failed },
        { "NotFound", Reply { 404, "Not Found" }, Service::failed },
        { "Refused", Reply {}, Service::failed, {}, "1.0.1", true },
        { "RunningVersionUnreadable", Reply { 200, feedFor ("1.0.2") }, Service::failed, {}, "1.0" },
        { "LongBodyDocumentInsideLimit", Reply { 200, paddedDocument (maxFeedBytes) }, Service::updateAvailable, "1.0.2" },
        { "LongBodyDocumentPastLimit", Reply { 200, paddedDocument (maxFeedBytes + 1) }, Service::failed },
        { "TrickleOutlastsDeadline", Reply { 200, feedFor ("1.0.2"), D::trickle }, Service::failed },
    };
}

void PrintTo (const FeedCase& c, std::ostream* os) { *os << c.name; }

class FeedCheck : public testing::TestWithParam<FeedCase>
{
};

TEST_P (FeedCheck, EndsInTheStateTheFeedCallsFor)
{
    const auto& c = GetParam();
    // Built for every case, the refused case included, although that case's URL never reaches it.
    LoopbackFeedServer server (c.reply);
    const auto url = c.refused ? "http://127.0.0.1:" + juce::String (LoopbackFeedServer::closedPort()) + "/updates/the-kestrova.json"
                               : server.feedUrl();

    Service service (configFor (url, c.currentVersion));
    startCheck (service);

    // Bounded, so a check that hangs fails the test instead of blocking it, and the state is read
    // only after the thread has ended.
    ASSERT_TRUE (service.waitForThreadToExit (10000));
    EXPECT_EQ (service.state.load (std::memory_order_acquire), c.expectedState);
    // latestVersion stays empty except where an update is found, and it holds the normalised
    // version, without the v, the blanks or the leading zeros.
    EXPECT_EQ (service.latestVersion, juce::String (c.expectedLatest));
}

INSTANTIATE_TEST_SUITE_P (Table, FeedCheck, testing::ValuesIn (feedCases()), [] (const auto& info)
    { return info.param.name; });

//==============================================================================
TEST (UpdateRegistry, OneServicePerProductAndOneWinningStart)
{
    // The registry lives for the whole process: these product ids belong to this test.
    const VantrellUpdate::ProductConfig first { "registry-test-product", "http://127.0.0.1:1/first.json", "notes", "1.0.1" };
    auto second = first;
    second.feedUrl = "http://127.0.0.1:1/second.json";
    auto other = first;
    other.productId = "registry-test-other-product";

    // serviceFor keys on productId alone: a second config with another feed URL gets the first
    // service, and that service keeps the first config.
    auto* a = VantrellUpdate::serviceFor (first);
    auto* b = VantrellUpdate::serviceFor (second);

    ASSERT_NE (a, nullptr);
    EXPECT_EQ (a, b);
    EXPECT_EQ (b->config.feedUrl, first.feedUrl);
    EXPECT_EQ (a->getThreadName(), "VantrellUpdateCheck:registry-test-product");
    EXPECT_NE (VantrellUpdate::serviceFor (other), a);

    auto fromIdle = static_cast<int> (Service::idle);
    EXPECT_TRUE (a->state.compare_exchange_strong (fromIdle, Service::checking));

    fromIdle = Service::idle;
    // The losing exchange writes the current state back into fromIdle, which is why the test
    // expects checking there.
    EXPECT_FALSE (b->state.compare_exchange_strong (fromIdle, Service::checking));
    EXPECT_EQ (fromIdle, Service::checking);
}

//==============================================================================
// A server that accepts the connection and never answers keeps the fetch waiting;
// stopping the check must still end its thread inside the two-second time-out.
class SilentServerShutdown : public testing::Test
{
protected:
    std::unique_ptr<Service> startedService()
    {
        auto service = std::make_unique<Service> (configFor (server.feedUrl()));
        startCheck (*service);
        return service;
    }

    static double millisecondsTaken (const std::function<void()>& action)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        action();
        return juce::Time::getMillisecondCounterHiRes() - start;
    }

    // Silent delivery accepts and reads the request, then holds the connection open without
    // replying.
    LoopbackFeedServer server { { 200, {}, LoopbackFeedServer::Delivery::silent } };
};

TEST_F (SilentServerShutdown, StopEndsTheThreadWithoutAnOutcome)
{
    auto service = startedService();
    // Waiting for the request means the fetch is really blocked on the reply when the stop comes.
    ASSERT_TRUE (server.waitForRequest (5000));

    bool stoppedCleanly = false;
    const auto ms = millisecondsTaken ([&]
        { stoppedCleanly = service->stopThread (2000); });

    // Stopping by force after the time-out would also return, but reports false.
    EXPECT_TRUE (stoppedCleanly) << "took " << ms << " ms";
    EXPECT_LT (ms, 2000.0);
    // A stopped check leaves no outcome: the state stays checking and no version is recorded.
    EXPECT_EQ (service->state.load (std::memory_order_acquire), Service::checking);
    EXPECT_TRUE (service->latestVersion.isEmpty());
}

TEST_F (SilentServerShutdown, DestructionReturnsWithinTheTimeOut)
{
    auto service = startedService();
    ASSERT_TRUE (server.waitForRequest (5000));

    const auto ms = millisecondsTaken ([&]
        { service.reset(); });

    // Below the time-out itself: reaching it means the thread was not cancelled.
    EXPECT_LT (ms, 2000.0);
    // Records the time in the test report, so it can be followed across runs.
    RecordProperty ("destructionMs", std::to_string (ms));
}

TEST_F (SilentServerShutdown, StopJustAfterStartStillCancels)
{
    // Stops that land before the stream exists, while it is being set up and while it
    // connects: none may slip between the thread creating the stream and publishing it.
    for (const auto delayMs : { 0, 1, 2, 5, 10, 20 })
    {
        // Each delay is a fresh service and a fresh check, stopped at a different point of its
        // start.
        auto service = startedService();
        juce::Thread::sleep (delayMs);

        EXPECT_TRUE (service->stopThread (2000)) << "stopped " << delayMs << " ms after the start";
        EXPECT_EQ (service->state.load (std::memory_order_acquire), Service::checking);
    }
}
} // namespace
