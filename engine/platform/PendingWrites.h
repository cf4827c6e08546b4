#pragma once

#include <functional>
#include <string>

namespace engine {

// The last steps of file writes (syncing to the disk, renaming into place), run on threads of their
// own so the caller does not wait for the disk. One write per path at a time: the writer waits for
// the one before (`waitFor`) before it starts the next. Safe from any thread.
namespace PendingWrites {

// Runs `finish` in the background for `path`; it returns whether the write reached its place.
// When no thread can be started it runs at once.
void start(const std::string& path, std::function<bool()> finish);
// Waits for the write of `path`, if one is under way; false when it failed, or when the last one
// that `settle` or `waitForAll` waited for did.
bool waitFor(const std::string& path);
// Waits for the write of `path`, if one is under way, leaving a failure to the next `waitFor`.
void settle(const std::string& path);
// Waits for every write under way; false when one of them failed. A failed write is still told
// to the next wait for its path.
bool waitForAll();

} // namespace PendingWrites

} // namespace engine
