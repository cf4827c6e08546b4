#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace engine {

SettingsStore& SettingsStore::getInstance()
{
    static SettingsStore store;
    return store;
}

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
    loaded = true;
    entries.clear();
    std::string text;
    if (!FileUtils::readFile(getFilePath(), text)) return;
    const std::optional<Value> root = PropertyList::parse(text);
    if (!root) return;
    for (const auto& [key, value] : root->asValueMap()) {
        if (value.getType() == Value::Type::STRING) entries[key] = value.asString();
    }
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

bool SettingsStore::flush()
{
    loadIfNeeded();
    ValueMap dictionary;
    for (const auto& [key, value] : entries) dictionary[key] = Value(value);
    return PropertyList::writeDictionary(dictionary, getFilePath());
}

void SettingsStore::reload()
{
    loaded = false;
    entries.clear();
}

} // namespace engine
