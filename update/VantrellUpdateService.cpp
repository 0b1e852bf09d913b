#include "update/VantrellUpdateService.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <map>
#include <tuple>

namespace VantrellUpdate
{

namespace
{
    constexpr int connectionTimeoutMs = 4000;
    constexpr juce::uint32 readTimeoutMs = 4000;
    constexpr size_t maxFeedBytes = 16384;
    constexpr size_t maxChunkBytes = 4096;
    constexpr int maxRedirects = 5;

    // A part longer than this could overflow an int.
    constexpr int maxVersionPartDigits = 9;

    // Lives until the framework shuts down, which stops a check still in progress. Left
    // to the process's exit, the check's thread could still be inside the network
    // libraries after their own exit handlers had torn them down.
    struct Registry : private juce::DeletedAtShutdown
    {
        ~Registry() override { clearSingletonInstance(); }

        // Declared first so that it outlives the services while they are destroyed.
        juce::CriticalSection lock;
        std::map<juce::String, std::unique_ptr<Service>> services;

        JUCE_DECLARE_SINGLETON (Registry, false)
    };

    JUCE_IMPLEMENT_SINGLETON (Registry)
} // namespace

bool operator<(const Version& a, const Version& b)
{
    return std::tie (a.major, a.minor, a.patch) < std::tie (b.major, b.minor, b.patch);
}

std::optional<Version> parseVersion (const juce::String& text)
{
    auto s = text.trim();

    if (s.startsWithIgnoreCase ("v"))
        s = s.substring (1);

    if (s.isEmpty())
        return std::nullopt;

    juce::StringArray parts;
    parts.addTokens (s, ".", "");

    if (parts.size() != 3)
        return std::nullopt;

    for (const auto& part : parts)
        if (part.isEmpty() || part.length() > maxVersionPartDigits || ! part.containsOnly ("0123456789"))
            return std::nullopt;

    return Version { std::atoi (parts[0].toRawUTF8()),
        std::atoi (parts[1].toRawUTF8()),
        std::atoi (parts[2].toRawUTF8()) };
}

Service::Service (const ProductConfig& configToUse)
    : juce::Thread ("VantrellUpdateCheck:" + configToUse.productId), config (configToUse)
{
    addListener (this);
}

Service::~Service()
{
    stopThread (2000);
    removeListener (this);
}

void Service::run()
{
    const auto feedText = fetchFeedText();

    if (threadShouldExit())
        return;

    state.store (outcomeFor (feedText), std::memory_order_release);
}

void Service::exitSignalSent()
{
    std::shared_ptr<juce::WebInputStream> fetch;

    {
        const juce::ScopedLock sl (fetchLock);
        fetch = activeFetch;
    }

    // Outside the lock: cancelling waits for the stream's own lock, which the check's
    // thread holds while it drives the transfer.
    if (fetch != nullptr)
        fetch->cancel();
}

juce::String Service::fetchFeedText()
{
    // The stream is opened here rather than through juce::URL::createInputStream so that
    // it exists, and can be cancelled, before it starts waiting for the server.
    auto stream = std::make_shared<juce::WebInputStream> (juce::URL (config.feedUrl), false);
    stream->withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (maxRedirects);

    if (! adoptFetch (stream))
        return {};

    juce::MemoryBlock bytes;
    const auto gotText = readFeed (*stream, bytes);

    releaseFetch();
    stream.reset();

    if (! gotText)
        return {};

    // A cut can end inside a multi-byte character, whose decoding looks at the bytes
    // after it: a zero byte there stops it inside the block.
    const auto size = bytes.getSize();
    bytes.append ("", 1);
    return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) size);
}

bool Service::readFeed (juce::WebInputStream& stream, juce::MemoryBlock& bytes) const
{
    if (! stream.connect (nullptr) || stream.isError() || threadShouldExit())
        return false;

    const auto start = juce::Time::getMillisecondCounter();
    char chunk[maxChunkBytes];

    for (;;)
    {
        if (bytes.getSize() >= maxFeedBytes)
            return true;

        if (threadShouldExit())
            return false;

        if (juce::Time::getMillisecondCounter() - start > readTimeoutMs)
            return false;

        const auto wanted = juce::jmin (maxChunkBytes, maxFeedBytes - bytes.getSize());
        const auto got = stream.read (chunk, (int) wanted);

        if (got <= 0)
            return bytes.getSize() > 0;

        bytes.append (chunk, (size_t) got);
    }
}

int Service::outcomeFor (const juce::String& feedText)
{
    std::optional<Version> latest;

    if (feedText.isNotEmpty() && config.productId.isNotEmpty())
    {
        const auto feed = juce::JSON::parse (feedText);

        if (auto* object = feed.getDynamicObject())
        {
            const juce::Identifier product ("product"), latestStable ("latestStable");

            if (object->hasProperty (product) && object->hasProperty (latestStable)
                && object->getProperty (product).toString() == config.productId
                && object->getProperty (latestStable).isString())
                latest = parseVersion (object->getProperty (latestStable).toString());
        }
    }

    const auto current = parseVersion (config.currentVersion);

    if (! latest || ! current)
        return failed;

    if (! (*current < *latest))
        return upToDate;

    latestVersion = juce::String::formatted ("%d.%d.%d", latest->major, latest->minor, latest->patch);
    return updateAvailable;
}

bool Service::adoptFetch (std::shared_ptr<juce::WebInputStream> stream)
{
    // A stop requested before this point finds no stream to cancel; checking the flag
    // under the same lock means such a stop is seen here instead.
    const juce::ScopedLock sl (fetchLock);

    if (threadShouldExit())
        return false;

    activeFetch = std::move (stream);
    return true;
}

void Service::releaseFetch()
{
    const juce::ScopedLock sl (fetchLock);
    activeFetch.reset();
}

Service* serviceFor (const ProductConfig& config)
{
    auto& r = *Registry::getInstance();
    const juce::ScopedLock sl (r.lock);

    auto& service = r.services[config.productId];

    if (service == nullptr)
        service = std::make_unique<Service> (config);

    return service.get();
}

} // namespace VantrellUpdate
