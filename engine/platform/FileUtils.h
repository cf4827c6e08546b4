#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Finds shipped assets and reads and writes files.
//
// A relative name is looked up in each search folder of the asset root in turn, then at the root
// itself ("game1.png" -> "<root>/w1600/game1.png", else "<root>/game1.png"). Assets are read
// through SDL's streams (AssetStream.h); on the phone the root is "", and the paths found name the
// package's assets. Names come from data
// files too, so a relative name that climbs out of the root ("..") is never looked up. Absolute
// names are used as they are (the writable directory's files). Lookups are safe from any thread.
class FileUtils {
public:
    static FileUtils& getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return assetRoot; }
    // Folders relative to the root, tried in order before the root.
    void setSearchFolders(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchFolders() const { return searchFolders; }

    // The full path of an existing file, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file; "" when it is missing or unreadable, or not one readFile reads.
    std::string getStringFromFile(const std::string& name) const;

    // The directory for persisted state, set by the host; ends with '/'. Created when missing.
    // False when it could not be made or cannot be written to (errno says why); the path is set
    // all the same, and every save into it will fail.
    bool setWritablePath(const std::string& directory);
    const std::string& getWritablePath() const { return writablePath; }

    // Replaces the file at `path` with `bytes` so that a crash leaves either the old or the new
    // content: the bytes go to a new file beside it, are synced, then renamed over the old one.
    // The sync and the rename finish in the background, so the caller never waits for the disk:
    // the next write or read of the path waits for them, and `waitForWrites` for all. False when
    // the new file cannot be written (errno says why), or when the previous write of the path did
    // not reach it.
    static bool writeFileAtomically(const std::string& path, const std::string& bytes);
    // Waits until every write has reached its place (the application going to the background,
    // or a test looking at the files); false when one of them did not.
    static bool waitForWrites();
    // After the write of the same path under way, if any: the whole of a regular file of at most
    // MOST_FILE_BYTES. False, with nothing read, for anything else: a missing file, a folder, a
    // pipe, a device, a larger file.
    static bool readFile(const std::string& path, std::string& bytes);
    // Far more than any file the game ships or stores (the largest is under 1 MB).
    static constexpr std::size_t MOST_FILE_BYTES = 8u * 1024u * 1024u;
    static bool isAbsolutePath(const std::string& name) { return !name.empty() && name[0] == '/'; }

private:
    FileUtils() = default;

    std::string assetRoot;
    std::vector<std::string> searchFolders;
    std::string writablePath;
    mutable std::mutex cacheMutex;
    mutable std::map<std::string, std::string> lookupCache;
};

} // namespace engine
