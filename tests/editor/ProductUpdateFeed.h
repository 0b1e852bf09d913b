#pragma once

#include "editor/PluginEditor.h"
#include "update/LoopbackFeedServer.h"
#include "update/VantrellUpdateService.h"

// The update check of this product, as every test of this program sees it.
//
// The registry keeps the first configuration it is given for a product, so the
// product's service is registered before any test runs, with its feed on a loopback
// server of the tests' own: no window that a test ticks past its 45th tick reaches
// the maker's address. That server answers "up to date" until a test says otherwise.
namespace ProductUpdateFeed
{
// The product's service, stopped and back to idle with nothing found, its feed
// answering `reply` from now on, and the server's request count at zero.
VantrellUpdate::Service& restart (LoopbackFeedServer::Reply reply);

// Requests the feed received since the last restart.
int requests();

// A feed document announcing `version` for this product.
LoopbackFeedServer::Reply announcing (const char* version);

// Waits for the service's thread to store an outcome; false if none came in time.
bool waitForOutcome (VantrellUpdate::Service&, int timeoutMs = 10000);

// Ticks a window up to its 45th tick, which starts the check unless one ran already,
// waits for the outcome and ticks once more, so that the window has polled it.
// False if no outcome came in time.
bool tickThroughCheck (TheKestrovaAudioProcessorEditor& window, VantrellUpdate::Service&);
} // namespace ProductUpdateFeed
