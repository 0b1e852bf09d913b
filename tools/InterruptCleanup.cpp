/*
 * Keeps a fixed table of temporary file names that a signal handler can unlink, and a phase shared
 * between that handler and the commit calls. remember fills a free slot before a file is made and
 * forget frees it again. On the first signal while the phase is running, the handler swaps it to
 * ending, unlinks every slot in use and raises the signal again with its default action. During a
 * commit the handler only stores the signal, and endCommit replays it once the phase is back at
 * running.
 */
#include "tools/InterruptCleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace InterruptCleanup
{
namespace
{
    constexpr int kSignals[] = { SIGINT, SIGTERM, SIGHUP, SIGPIPE };

    struct Slot
    {
        std::atomic<bool> inUse { false };
        int folder = -1;
        char name[NAME_MAX + 1] {};
    };

    enum Phase
    {
        running,
        committing,
        ending,
    };

    // Written only by remember and forget on ordinary threads, and read by the handler, which
    // tests inUse before it touches folder or name.
    Slot slots[kMostTemporaries];
    std::atomic<int> phase { running };
    std::atomic<int> deferredSignal { 0 };

    static_assert (std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
        "the signal handler may only use lock-free atomics");

    // The handler's mask blocks this signal while the handler runs, so it is unblocked before
    // raise, or the default action would wait until the handler returned.
    [[noreturn]] void endBy (int signalNumber)
    {
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset (&byDefault.sa_mask);
        sigaction (signalNumber, &byDefault, nullptr);

        sigset_t justThisOne;
        sigemptyset (&justThisOne);
        sigaddset (&justThisOne, signalNumber);
        pthread_sigmask (SIG_UNBLOCK, &justThisOne, nullptr);
        raise (signalNumber);

        // Only reached for a signal whose default action does not end the process.
        _exit (128 + signalNumber);
    }

    void handle (int signalNumber)
    {
        auto expected = (int) running;

        // Only one signal, on whichever thread, wins this swap and does the cleanup; a later one
        // finds ending and returns without acting.
        if (phase.compare_exchange_strong (expected, ending))
        {
            for (auto& slot : slots)
                if (slot.inUse.load())
                    unlinkat (slot.folder, slot.name, 0);

            endBy (signalNumber);
        }

        // Of several signals during one commit, only the last is kept.
        if (expected == committing)
            deferredSignal.store (signalNumber);
    }
} // namespace

void install()
{
    for (const auto signalNumber : kSignals)
    {
        struct sigaction previous = {};

        if (sigaction (signalNumber, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;

        struct sigaction handler = {};
        handler.sa_handler = handle;
        // Every signal in the list is blocked while the handler runs, so a second one cannot
        // interrupt the unlinking.
        handler.sa_flags = SA_RESTART;
        sigemptyset (&handler.sa_mask);

        for (const auto other : kSignals)
            sigaddset (&handler.sa_mask, other);

        sigaction (signalNumber, &handler, nullptr);
    }
}

int remember (int folderDescriptor, const char* name)
{
    // Guarantees that strcpy fits the name and its terminator into the slot.
    if (std::strlen (name) > NAME_MAX)
        return -1;

    for (int i = 0; i < kMostTemporaries; ++i)
    {
        auto& slot = slots[i];

        if (slot.inUse.load())
            continue;

        slot.folder = folderDescriptor;
        std::strcpy (slot.name, name);
        // Set only after folder and name are complete, so the handler never unlinks a half-written
        // name.
        slot.inUse.store (true);
        return i;
    }

    return -1;
}

void forget (int slot)
{
    if (slot >= 0 && slot < kMostTemporaries)
        slots[slot].inUse.store (false);
}

bool beginCommit()
{
    auto expected = (int) running;
    return phase.compare_exchange_strong (expected, committing);
}

void endCommit()
{
    phase.store (running);

    // exchange clears the stored signal so it is replayed once; handle now sees running and cleans
    // up.
    if (const auto signalNumber = deferredSignal.exchange (0); signalNumber != 0)
        handle (signalNumber);
}

void awaitTheEnd()
{
    for (;;)
        pause();
}
} // namespace InterruptCleanup
