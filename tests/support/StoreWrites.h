#pragma once

#include <string>

namespace testsupport {

// Counts the writes of a file as the disk sees them, from outside the game: the settings store
// replaces its file by a rename, so each flush that reaches the disk is one file moved into the
// file's place (a file written in place counts as well). Kills between two such writes are what
// a test of "one change, one write" is about.
class StoreWrites {
public:
    explicit StoreWrites(const std::string& file);
    ~StoreWrites();
    StoreWrites(const StoreWrites&) = delete;
    StoreWrites& operator=(const StoreWrites&) = delete;

    // The writes since the counter was made.
    int count();

private:
    std::string name;
    int watcher = -1;
    int writes = 0;
};

} // namespace testsupport
