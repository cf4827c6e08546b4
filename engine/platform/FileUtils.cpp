/*
 * Turns asset names into paths, and reads and writes whole files. Asset lookups share a cache
 * that, like the root and the search folders, is guarded by cacheMutex; the content is then read
 * through readAsset. Plain files go through readFile and writeFileAtomically, which use
 * PendingWrites to keep the order of work on one path, since a save returns before its sync and
 * rename are done.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/AssetStream.h"
#include "engine/platform/PendingWrites.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string withTrailingSlash(std::string directory)
{
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// True when some path segment is "..".
bool climbsOut(const std::string& name)
{
    // Compares whole segments, so "a/../b" climbs out while "a..b" does not.
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find('/', start);
        const std::size_t stop = end == std::string::npos ? name.size() : end;
        if (name.compare(start, stop - start, "..") == 0 && stop - start == 2) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

void makeDirectories(const std::string& directory)
{
    // Starts at 1 to skip a leading slash: "/a/b/c" makes "/a", then "/a/b", and the last call
    // makes the full path. Results are ignored because a folder that already exists also fails;
    // setWritablePath checks the outcome.
    for (std::size_t slash = directory.find('/', 1); slash != std::string::npos; slash = directory.find('/', slash + 1)) {
        ::mkdir(directory.substr(0, slash).c_str(), 0755);
    }
    ::mkdir(directory.c_str(), 0755);
}

} // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(const std::string& directory)
{
    const std::lock_guard<std::mutex> lock(cacheMutex);
    assetRoot = withTrailingSlash(directory);
    // Cached paths begin with the old root, so none of them may outlive it.
    lookupCache.clear();
}

void FileUtils::setSearchFolders(const std::vector<std::string>& folders)
{
    const std::lock_guard<std::mutex> lock(cacheMutex);
    searchFolders.clear();
    for (const std::string& folder : folders) searchFolders.push_back(withTrailingSlash(folder));
    lookupCache.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return "";
    if (isAbsolutePath(name)) {
        // A file being saved for the first time is there once its save finishes.
        PendingWrites::settle(name);
        return isRegularFile(name) ? name : "";
    }
    if (climbsOut(name)) return "";

    const std::lock_guard<std::mutex> lock(cacheMutex);
    const auto cached = lookupCache.find(name);
    if (cached != lookupCache.end()) {
        // A hit is checked again, since the file may have gone since; a stale entry is dropped and
        // the search starts over.
        if (isReadableAsset(cached->second)) return cached->second;
        lookupCache.erase(cached);
    }
    for (const std::string& folder : searchFolders) {
        const std::string candidate = assetRoot + folder + name;
        if (isReadableAsset(candidate)) return lookupCache[name] = candidate;
    }
    const std::string atRoot = assetRoot + name;
    if (isReadableAsset(atRoot)) return lookupCache[name] = atRoot;
    // Misses are not cached, so a file that appears later is found.
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !fullPathForFilename(name).empty();
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    const std::string path = fullPathForFilename(name);
    std::string bytes;
    if (path.empty() || !readAsset(path, bytes)) return "";
    return bytes;
}

bool FileUtils::setWritablePath(const std::string& directory)
{
    writablePath = withTrailingSlash(directory);
    if (writablePath.empty()) return true;
    const std::string folder = writablePath.substr(0, writablePath.size() - 1);
    makeDirectories(folder);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) {
        // The stat succeeded and set no error, so the reason is filled in for the caller.
        errno = ENOTDIR;
        return false;
    }
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool FileUtils::readFile(const std::string& path, std::string& bytes)
{
    // Uses settle rather than waitFor, so a failed save is still reported to the next write of
    // this path.
    PendingWrites::settle(path);
    // Not blocking, so that opening a pipe returns at once; it is refused below like any file that
    // is not a regular one (a device never ends).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    // Checks the opened descriptor, not the path, so the file checked is the one read. Exactly
    // 8388608 bytes still passes.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(MOST_FILE_BYTES)) {
        ::close(fd);
        return false;
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal interrupted the read before any data came; trying again loses nothing.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // A file that grows while it is read stops at the cap too.
        if (bytes.size() + static_cast<std::size_t>(count) > MOST_FILE_BYTES) {
            ok = false;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes)
{
    // The write before uses the same new file until it is renamed.
    const bool previousReachedDisk = PendingWrites::waitFor(path);
    // Beside the target, so both are in the same folder and the rename can replace the old file in
    // one step.
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    // One write may take only part of the bytes, so the loop goes on from where the last one
    // stopped.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            // Saved first because close and unlink may change errno. A write of 0 bytes sets no
            // error, so it is reported as a full disk.
            const int error = n == 0 ? ENOSPC : errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = error;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // The task holds copies of both paths and takes over the descriptor, which it closes whether
    // or not the sync worked.
    PendingWrites::start(path, [fd, temporary, path] {
        // Synced before the rename, so the final name never points to content that has not reached
        // the disk. On failure the old file stays in place.
        const bool synced = ::fsync(fd) == 0;
        if (::close(fd) != 0 || !synced || std::rename(temporary.c_str(), path.c_str()) != 0) {
            ::unlink(temporary.c_str());
            return false;
        }
        return true;
    });
    // Speaks for the write before this one; the result of this one comes from the next wait for
    // the path.
    return previousReachedDisk;
}

bool FileUtils::waitForWrites()
{
    return PendingWrites::waitForAll();
}

} // namespace engine
