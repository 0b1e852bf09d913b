#include "update/LoopbackFeedServer.h"

#include <cstdlib>
#include <sys/socket.h>

namespace
{
const juce::String loopbackAddress ("127.0.0.1");

// How often the server looks up from a blocking wait to see whether it should stop.
constexpr int pollMs = 50;

// The trickle stays above the transfer library's low-speed limit (100 bytes a second)
// so that only the reader's own deadline can end it, and lasts longer than that deadline.
constexpr int trickleBytes = 64;
constexpr int trickleIntervalMs = 100;
constexpr int trickleCount = 46;

juce::String reasonFor (int status)
{
    return status == 200 ? "OK" : status == 404 ? "Not Found"
                                                : "Status";
}
} // namespace

LoopbackFeedServer::LoopbackFeedServer (Reply replyToSend)
    : juce::Thread ("LoopbackFeedServer"), reply (std::move (replyToSend))
{
    // The transfer library sends requests to any proxy named in the environment, which
    // would take them off this machine and past this server.
    ::setenv ("no_proxy", loopbackAddress.toRawUTF8(), 1);

    if (listener.createListener (0, loopbackAddress))
        startThread();
}

LoopbackFeedServer::~LoopbackFeedServer()
{
    stopThread (5000);
    listener.close();
}

juce::String LoopbackFeedServer::feedUrl() const
{
    return "http://" + loopbackAddress + ":" + juce::String (listener.getBoundPort()) + "/updates/the-kestrova.json";
}

bool LoopbackFeedServer::waitForRequest (int timeoutMs)
{
    return requestArrived.wait (timeoutMs);
}

int LoopbackFeedServer::requestCount() const
{
    return requests.load();
}

void LoopbackFeedServer::setReply (Reply replyToSend)
{
    const juce::ScopedLock sl (replyLock);
    reply = std::move (replyToSend);
}

LoopbackFeedServer::Reply LoopbackFeedServer::currentReply() const
{
    const juce::ScopedLock sl (replyLock);
    return reply;
}

int LoopbackFeedServer::closedPort()
{
    juce::StreamingSocket probe;
    probe.createListener (0, loopbackAddress);
    const auto port = probe.getBoundPort();
    probe.close();
    return port;
}

void LoopbackFeedServer::run()
{
    while (! threadShouldExit())
    {
        if (listener.waitUntilReady (true, pollMs) != 1)
            continue;

        std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());

        if (client != nullptr && readRequest (*client))
        {
            ++requests;
            requestArrived.signal();
            answer (*client);
        }
    }
}

bool LoopbackFeedServer::readRequest (juce::StreamingSocket& client)
{
    std::string request;
    char buffer[1024];

    while (! threadShouldExit())
    {
        const auto ready = client.waitUntilReady (true, pollMs);

        if (ready < 0)
            return false;

        if (ready == 0)
            continue;

        const auto got = client.read (buffer, (int) sizeof (buffer), false);

        if (got <= 0)
            return false;

        request.append (buffer, (size_t) got);

        if (request.find ("\r\n\r\n") != std::string::npos)
            return true;
    }

    return false;
}

void LoopbackFeedServer::answer (juce::StreamingSocket& client)
{
    const auto reply = currentReply();

    if (reply.delivery == Delivery::silent)
    {
        while (! threadShouldExit())
            wait (pollMs);

        return;
    }

    std::string head = "HTTP/1.1 " + std::to_string (reply.status) + " " + reasonFor (reply.status).toStdString() + "\r\n"
                       + "Content-Type: application/json\r\nConnection: close\r\n";

    if (reply.delivery == Delivery::whole)
        head += "Content-Length: " + std::to_string (reply.body.size()) + "\r\n";

    if (! send (client, head + "\r\n" + reply.body) || reply.delivery == Delivery::whole)
        return;

    for (int i = 0; i < trickleCount && ! threadShouldExit(); ++i)
    {
        wait (trickleIntervalMs);

        if (! send (client, std::string (trickleBytes, ' ')))
            return;
    }
}

bool LoopbackFeedServer::send (juce::StreamingSocket& client, const std::string& bytes)
{
    // The reader may hang up mid-reply; that must not raise SIGPIPE in the test process.
    size_t sent = 0;

    while (sent < bytes.size())
    {
        const auto n = ::send (client.getRawSocketHandle(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);

        if (n <= 0)
            return false;

        sent += (size_t) n;
    }

    return true;
}
