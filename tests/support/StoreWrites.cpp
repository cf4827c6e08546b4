/*
 * Tallies finished writes of one file through inotify. Events queue in the kernel from
 * construction on, and each count drains them into a running total.
 */
#include "support/StoreWrites.h"

#include "engine/platform/FileUtils.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>

namespace testsupport {

StoreWrites::StoreWrites(const std::string& file)
    : name(std::filesystem::path(file).filename().string()), watcher(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    const std::string folder = std::filesystem::path(file).parent_path().string();
    // The folder is watched, not the file: a rename brings in a new file, and a watch on the old
    // one would not follow.
    if (watcher >= 0) inotify_add_watch(watcher, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
}

StoreWrites::~StoreWrites()
{
    if (watcher >= 0) ::close(watcher);
}

int StoreWrites::count()
{
    // A save finishes in the background: it counts once it has reached its place.
    engine::FileUtils::waitForWrites();
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(watcher, buffer, sizeof buffer);
        // The descriptor does not block, so an empty queue makes read return -1.
        if (length <= 0) break;
        for (std::size_t at = 0; at < static_cast<std::size_t>(length);) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* const eventName = buffer + at + sizeof event;
            // The name is padded with nulls up to the event's length, so the comparison stops at
            // the first null while the step below skips the padding.
            if (event.len > 0 && name == eventName) ++writes;
            at += sizeof event + event.len;
        }
    }
    return writes;
}

} // namespace testsupport
