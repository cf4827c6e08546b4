#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value settings store: string entries kept in memory and written to one property-list
// file by `flush`. The file is replaced atomically, so a crash loses at most what was not flushed.
// A missing, truncated or garbled file reads as an empty store.
class SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.plist";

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

    // Writes every entry; false when the file could not be written (the old file then stays).
    bool flush();
    // Forgets the entries in memory and reads the file again.
    void reload();

private:
    SettingsStore() = default;

    void loadIfNeeded() const;

    std::string filePath;
    mutable std::map<std::string, std::string> entries;
    mutable bool loaded = false;
};

} // namespace engine
