/*
 * Fills one table of texts from property lists and looks keys up in it. The player's language is
 * chosen first, its file is loaded, and then the English file is loaded into the same table. That
 * order matters, because a key already present keeps its text.
 */
#include "game/app/KvoGame.h"

#include "game/app/HostServices.h"
#include "game/app/KUserDefault.h"
#include "game/app/LanguageChoice.h"
#include "game/app/StoredKeys.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

#include <cstdio>

namespace {

std::string stringFile(const std::string& code)
{
    return "local/strings-" + code + ".plist";
}

// Texts, numbers and truth values read as text; a list or a dictionary is no text.
bool isText(const engine::Value& value)
{
    return value.getType() != engine::Value::Type::VECTOR && value.getType() != engine::Value::Type::MAP &&
           !value.isNull();
}

} // namespace

std::string KvoGame::getLocalLanguage() const
{
    // In order of precedence: this run's choice, the stored one, then the host's list. A choice
    // that was not made is an empty string, which chooseLanguage passes over.
    std::vector<std::string> wanted{getRunLanguage(), store->getStringForKey(storedkey::LOCAL_LANGUAGE, "")};
    if (HostServices* const host = getHostServices()) {
        for (const std::string& code : host->getPreferredLanguages()) wanted.push_back(code);
    }
    return chooseLanguage(wanted, [](const std::string& code) {
        return engine::FileUtils::getInstance().isFileExist(stringFile(code));
    });
}

bool KvoGame::loadLocalizedStrings(const std::string& code)
{
    const std::string file = stringFile(code);
    if (!engine::FileUtils::getInstance().isFileExist(file)) return false;
    bool anyText = false;
    for (const auto& [key, value] : engine::PropertyList::readDictionary(file)) {
        if (!isText(value)) continue;
        // emplace leaves an existing key alone: with "play" already read from the German file, the
        // English "play" is dropped.
        localizedStrings.emplace(key, value.asString());
        // Tells that the file held a text, even if its key was taken already.
        anyText = true;
    }
    return anyText;
}

void KvoGame::loadLanguage()
{
    const std::string language = getLocalLanguage();
    if (!loadLocalizedStrings(language)) std::fputs("Loading localized string failed\n", stderr);
    // English stands in for whatever the player's table lacks.
    if (language != DEFAULT_LANGUAGE) loadLocalizedStrings(DEFAULT_LANGUAGE);
}

std::string KvoGame::getLocalizedString(const std::string& key) const
{
    const auto found = localizedStrings.find(key);
    // An unknown key gives an empty text, not the key itself.
    return found == localizedStrings.end() ? std::string() : found->second;
}
