#pragma once

// Removes the tool's temporary files when a signal ends it (SIGINT from Ctrl-C, SIGTERM,
// SIGHUP when the terminal goes, SIGPIPE when the reader of its output goes), then ends it
// by that same signal, so that whoever started it sees why it ended.
//
// The handler may run at any moment and on any thread, so it only calls what is safe in a
// signal handler: it unlinks names noted here in advance, relative to their folder's
// descriptor, and raises the signal again with its default action.
namespace InterruptCleanup
{
// At most this many temporary files exist at once: one for each output.
inline constexpr int kMostTemporaries = 8;

// Installs the handler for each of the signals above, except one that whoever started the
// tool set to be ignored (as nohup does with SIGHUP), which stays ignored.
void install();

// Notes a temporary file (its folder stays open until it is forgotten) before it is made.
// Returns its slot, or -1 when every slot is taken.
int remember (int folderDescriptor, const char* name);

// The temporary file has been moved into place or removed.
void forget (int slot);

// Moving the outputs into place is not interrupted: a signal that arrives meanwhile takes
// effect once endCommit() is called. Returns false when a signal is already ending the tool,
// in which case nothing may be moved into place.
bool beginCommit();

// Ends the tool by the signal that arrived during the commit, if one did.
void endCommit();

// When beginCommit() returned false: the handler is removing the temporary files on another
// thread and ends the process when it is done.
[[noreturn]] void awaitTheEnd();
} // namespace InterruptCleanup
