#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <optional>

namespace VantrellUpdate
{

/** What a window hands to the update check: which product, where its feed lives,
    and which version is running. */
struct ProductConfig
{
    juce::String productId;
    juce::String feedUrl;
    juce::String releaseNotesUrl;
    juce::String currentVersion;
};

/** A release number, ordered on (major, minor, patch). */
struct Version
{
    int major = 0;
    int minor = 0;
    int patch = 0;
};

bool operator<(const Version& a, const Version& b);

/** Reads "major.minor.patch", optionally led by v or V and surrounded by white space;
    anything else gives no version. */
std::optional<Version> parseVersion (const juce::String& text);

/** One background check of a product's update feed.

    The caller moves `state` from idle with a compare-and-swap (to checking before
    starting the thread, or to failed for an incomplete configuration); the thread
    stores one outcome and ends. `latestVersion` is written before updateAvailable
    is stored with release ordering, so a reader that loaded updateAvailable with
    acquire ordering may read it.

    Stopping the thread also cancels a fetch in progress: the network stream can
    otherwise block on a silent server for longer than the stop time-out.
*/
class Service : public juce::Thread
    , private juce::Thread::Listener
{
public:
    enum State
    {
        idle = 0,
        checking = 1,
        upToDate = 2,
        updateAvailable = 3,
        failed = 4
    };

    explicit Service (const ProductConfig& configToUse);
    ~Service() override;

    void run() override;

    const ProductConfig config;
    std::atomic<int> state { idle };
    juce::String latestVersion;

private:
    void exitSignalSent() override;

    juce::String fetchFeedText();
    bool readFeed (juce::WebInputStream& stream, juce::MemoryBlock& bytes) const;
    int outcomeFor (const juce::String& feedText);

    bool adoptFetch (std::shared_ptr<juce::WebInputStream> stream);
    void releaseFetch();

    // Hands the open stream to whichever thread stops the check. Shared ownership
    // lets the stopping side cancel it outside the lock while the check's thread may
    // be finishing with it at the same moment.
    juce::CriticalSection fetchLock;
    std::shared_ptr<juce::WebInputStream> activeFetch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Service)
};

/** The process-wide service of config's product, created idle on first request.
    Later requests for the same product return that service and ignore their config.
    The services last until the framework shuts down. */
Service* serviceFor (const ProductConfig& config);

} // namespace VantrellUpdate
