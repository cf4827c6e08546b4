#include "game/app/KvoGame.h"

#include "game/app/KUserDefault.h"
#include "game/app/StoredKeys.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

std::string KvoGame::getLocalLanguage() const
{
    return store->getStringForKey(storedkey::LOCAL_LANGUAGE, "en");
}

bool KvoGame::loadLocalizedStrings(const std::string& code)
{
    const std::string file = "local/strings-" + code + ".plist";
    if (!engine::FileUtils::getInstance().isFileExist(file)) return false;
    for (const auto& [key, value] : engine::PropertyList::readDictionary(file)) {
        localizedStrings.emplace(key, value.asString());
    }
    return true;
}

std::string KvoGame::getLocalizedString(const std::string& key) const
{
    const auto found = localizedStrings.find(key);
    return found == localizedStrings.end() ? std::string() : found->second;
}
