#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value settings store: string entries kept in memory and written to one property-list
// file by `flush`. The file is replaced atomically, so a crash loses at most what was not flushed,
// and every flush also writes the same entries to a last good copy beside it (BACKUP_SUFFIX).
//
// A file that cannot be read whole (changed bytes, cut short, emptied, overwritten) is never
// written over: its entries come back from the copy (without a good copy, from what still reads
// of the damaged file and of the copy), and the damaged file is set aside under DAMAGED_SUFFIX
// (numbered when one is already there). The player is told once, through the message box, what was recovered.
class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.plist";
    static constexpr const char* BACKUP_SUFFIX = ".bak";
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";
    static constexpr const char* RECOVERED_TITLE = "Saved progress recovered";

    static SettingsStore& getInstance();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Defaults to FILE_NAME in FileUtils' writable path; setting it reloads the store.
    void setFilePath(const std::string& path);
    std::string getFilePath() const;

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);

    // Writes every entry; false when the file could not be written (the old file then stays, and
    // `getFlushError` says why).
    bool flush();
    // "" after a flush that worked, otherwise what failed, naming the file.
    const std::string& getFlushError() const { return flushError; }
    // Forgets the entries in memory and reads the file again.
    void reload();

private:
    SettingsStore() = default;

    void loadIfNeeded() const;
    // Moves a damaged file out of the way; its new name, or "" when it could not be moved.
    std::string setAsideDamagedFile() const;

    std::string filePath;
    mutable std::map<std::string, std::string> entries;
    mutable bool loaded = false;
    // A damaged file still lies where the next flush would write.
    mutable bool damagedFileInPlace = false;
    std::string flushError;
};

} // namespace engine
