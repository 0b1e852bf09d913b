#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <string>

/** A scripted HTTP server on 127.0.0.1 and a free port, for feeding the update check.

    Every connection gets the same reply: a status line and a body sent at once, the
    same trickled out slowly, or nothing at all while the connection stays open.
*/
class LoopbackFeedServer : private juce::Thread
{
public:
    enum class Delivery
    {
        whole, // headers with Content-Length, then the body
        trickle, // the body at once, then white space in small pieces for several seconds
        silent // accept, read the request and never answer
    };

    struct Reply
    {
        int status = 200;
        std::string body;
        Delivery delivery = Delivery::whole;
    };

    explicit LoopbackFeedServer (Reply replyToSend);
    ~LoopbackFeedServer() override;

    juce::String feedUrl() const;

    /** True once a complete request has arrived, false if none came within the time. */
    bool waitForRequest (int timeoutMs);

    /** Complete requests received so far. */
    int requestCount() const;

    /** Answers every later connection with `replyToSend`. */
    void setReply (Reply replyToSend);

    /** A loopback port that nothing listens on, so connecting to it is refused. */
    static int closedPort();

private:
    void run() override;
    bool readRequest (juce::StreamingSocket& client);
    void answer (juce::StreamingSocket& client);
    bool send (juce::StreamingSocket& client, const std::string& bytes);

    Reply currentReply() const;

    juce::CriticalSection replyLock;
    Reply reply;
    std::atomic<int> requests { 0 };
    juce::StreamingSocket listener;
    juce::WaitableEvent requestArrived { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoopbackFeedServer)
};
