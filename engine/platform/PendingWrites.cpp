/*
 * Keeps one future per path for file writes finishing in the background. A wait takes the future
 * out of the map and blocks on it; a failure that settle or waitForAll sees goes into the failed
 * set, where the next waitFor finds it. One mutex guards both containers.
 */
#include "engine/platform/PendingWrites.h"

#include <future>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

namespace engine {
namespace {

// A program that ends normally waits here, at exit, for the writes still under way.
struct Writes {
    std::mutex mutex;
    std::map<std::string, std::future<bool>> byPath;
    // Failures seen by waitForAll, told once more to the next wait for their path.
    std::set<std::string> failed;
};

Writes& writes()
{
    static Writes instance;
    return instance;
}

} // namespace

void PendingWrites::start(const std::string& path, std::function<bool()> finish)
{
    std::future<bool> running;
    try {
        running = std::async(std::launch::async, finish);
    } catch (const std::system_error&) {
        // Wraps the result in a future that is already finished, so waiters need not know that no
        // thread was started.
        std::promise<bool> done;
        done.set_value(finish());
        running = done.get_future();
    }
    const std::lock_guard<std::mutex> lock(writes().mutex);
    writes().byPath[path] = std::move(running);
}

bool PendingWrites::waitFor(const std::string& path)
{
    std::future<bool> running;
    {
        const std::lock_guard<std::mutex> lock(writes().mutex);
        // Erasing reports the failure once: the next wait for this path goes by its write alone.
        if (writes().failed.erase(path) != 0) return false;
        const auto found = writes().byPath.find(path);
        if (found == writes().byPath.end()) return true;
        running = std::move(found->second);
        writes().byPath.erase(found);
    }
    // Waits without the lock, so a slow disk does not hold up work on other paths.
    return running.get();
}

void PendingWrites::settle(const std::string& path)
{
    if (waitFor(path)) return;
    const std::lock_guard<std::mutex> lock(writes().mutex);
    writes().failed.insert(path);
}

bool PendingWrites::waitForAll()
{
    std::map<std::string, std::future<bool>> running;
    {
        const std::lock_guard<std::mutex> lock(writes().mutex);
        running.swap(writes().byPath);
    }
    bool all = true;
    for (auto& [path, write] : running) {
        if (write.get()) continue;
        all = false;
        const std::lock_guard<std::mutex> lock(writes().mutex);
        writes().failed.insert(path);
    }
    return all;
}

} // namespace engine
