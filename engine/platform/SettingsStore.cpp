/*
 * Keeps string settings in a map that is filled from disk on first use and written back by flush.
 * Each accessor goes through loadIfNeeded, which reads the main file, falls back to the backup or
 * to salvaged entries, and moves a damaged main file aside. flush seals the serialised entries and
 * writes the main file before the backup. The flag damagedFileInPlace links the two: while it is
 * set, flush must first get the damaged file out of the way.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/StoreSalvage.h"
#include "engine/platform/StoreSeal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace engine {
namespace {

// Counts the unnumbered name as well: one plain suffix plus the numbers 2 to 99.
constexpr int mostDamagedFilesKept = 99;

// What reading one file gave. For DAMAGED, entries holds whatever could be salvaged, possibly
// nothing.
struct StoreCopy {
    enum class State { MISSING, SOUND, DAMAGED };
    State state = State::MISSING;
    std::map<std::string, std::string> entries;
};

// Only ENOENT counts as absent. Any other lstat error, such as a refused permission, is taken as
// existing, so that the file is handled as damaged and not as a first start. lstat also sees a
// symbolic link whose target is gone.
bool exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

StoreCopy readCopy(const std::string& path)
{
    if (!exists(path)) return {};
    std::string text;
    if (!FileUtils::readFile(path, text)) return {StoreCopy::State::DAMAGED, {}};
    // A file without a seal is still accepted if it parses to a dictionary. With a seal that does
    // not match, even text that parses is only salvaged, because a value in it may have changed.
    if (StoreSeal::check(text) != StoreSeal::State::BROKEN) {
        const std::optional<Value> root = PropertyList::parse(text);
        if (root && root->getType() == Value::Type::MAP) {
            StoreCopy copy{StoreCopy::State::SOUND, {}};
            for (const auto& [key, value] : root->asValueMap()) {
                // The store holds strings only, so values of other types are not taken over.
                if (value.getType() == Value::Type::STRING) copy.entries[key] = value.asString();
            }
            return copy;
        }
    }
    return {StoreCopy::State::DAMAGED, salvageStoreEntries(text)};
}

std::string recoveryText(const std::string& path, const std::string& asideName, const StoreCopy::State backup,
                         bool anythingKept)
{
    std::string text = "The saved progress in '" + path + "' was damaged. ";
    if (backup == StoreCopy::State::SOUND) {
        text += "It was restored from its last good copy.";
    } else if (anythingKept) {
        text += "There was no good copy of it; what could still be read was kept.";
    } else {
        text += "Nothing of it could be read, so the game starts afresh.";
    }
    if (asideName.empty()) return text + " The damaged file could not be moved aside, so the game will not save over it.";
    return text + " The damaged file is kept as '" + asideName + "'.";
}

} // namespace

SettingsStore& SettingsStore::getInstance()
{
    static SettingsStore store;
    return store;
}

// Changes not yet flushed to the old path are dropped by the reload.
void SettingsStore::setFilePath(const std::string& path)
{
    filePath = path;
    reload();
}

std::string SettingsStore::getFilePath() const
{
    return filePath.empty() ? FileUtils::getInstance().getWritablePath() + FILE_NAME : filePath;
}

void SettingsStore::loadIfNeeded() const
{
    if (loaded) return;
    // Set before the work starts, so a call into the store while the message is shown finds it
    // loaded and does not start a second load.
    loaded = true;
    damagedFileInPlace = false;
    // A save still on its way to the disk (the file and its copy) is where it belongs first.
    FileUtils::waitForWrites();
    const std::string path = getFilePath();
    StoreCopy current = readCopy(path);
    if (current.state == StoreCopy::State::SOUND) {
        entries = std::move(current.entries);
        return;
    }
    StoreCopy backup = readCopy(path + BACKUP_SUFFIX);
    if (backup.state == StoreCopy::State::SOUND) {
        // Written with the same entries at the last flush: a changed byte of the damaged file could
        // only add a wrong key or value to it.
        entries = std::move(backup.entries);
    } else {
        entries = std::move(current.entries);
        // merge adds only keys that are not there yet. If the damaged file gave level=5 and the
        // copy gives level=4 and coins=10, the result is level=5 and coins=10.
        entries.merge(backup.entries);
    }
    // With no main file there is nothing to move or report. Entries from a backup are still in use
    // by now, and without a backup the store simply starts empty.
    if (current.state == StoreCopy::State::MISSING) return;

    damagedFileInPlace = true;
    const std::string asideName = setAsideDamagedFile();
    MessageBox::show(recoveryText(path, asideName, backup.state, !entries.empty()), RECOVERED_TITLE);
}

// Tries the plain suffix, then "-2", "-3" and so on until a name is free. The search ends at "-99"
// even if that is taken, and the rename then replaces that file. Success clears
// damagedFileInPlace, which lets flush write again.
std::string SettingsStore::setAsideDamagedFile() const
{
    const std::string path = getFilePath();
    std::string asideName = path + DAMAGED_SUFFIX;
    for (int number = 2; exists(asideName) && number <= mostDamagedFilesKept; ++number) {
        asideName = path + DAMAGED_SUFFIX + "-" + std::to_string(number);
    }
    if (std::rename(path.c_str(), asideName.c_str()) != 0) return "";
    damagedFileInPlace = false;
    return asideName;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    loadIfNeeded();
    const auto found = entries.find(key);
    return found == entries.end() ? defaultValue : found->second;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value)
{
    loadIfNeeded();
    entries[key] = value;
}

bool SettingsStore::hasKey(const std::string& key) const
{
    loadIfNeeded();
    return entries.count(key) != 0;
}

void SettingsStore::removeKey(const std::string& key)
{
    loadIfNeeded();
    entries.erase(key);
}

// Loads first, so that a damaged file is noticed before anything is written over it, even if no
// setting was read earlier.
bool SettingsStore::flush()
{
    loadIfNeeded();
    const std::string path = getFilePath();
    // The move may have failed at load time, so each flush tries it again and refuses to write
    // until it works.
    if (damagedFileInPlace && setAsideDamagedFile().empty()) {
        flushError = "the damaged file '" + path + "' cannot be moved aside: " + std::strerror(errno);
        return false;
    }
    ValueMap dictionary;
    for (const auto& [key, value] : entries) dictionary[key] = Value(value);
    const std::string text = StoreSeal::seal(PropertyList::serialize(Value(dictionary)));
    // The backup is touched only after this write succeeded; a failure here leaves the previous
    // copy as it was.
    if (!FileUtils::writeFileAtomically(path, text)) {
        flushError = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    // The copy is made again at every flush, so one that failed to write is only one flush old.
    FileUtils::writeFileAtomically(path + BACKUP_SUFFIX, text);
    flushError.clear();
    return true;
}

// Only forgets what is in memory; the file is read at the next access.
void SettingsStore::reload()
{
    loaded = false;
    entries.clear();
}

} // namespace engine
