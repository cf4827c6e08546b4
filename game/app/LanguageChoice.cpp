/*
 * Walks the wanted codes in order and returns the first that has a table, whole or cut at its
 * first separator; the caller's test decides what counts as having one. The run's language is a
 * single string shared by the whole process.
 */
#include "game/app/LanguageChoice.h"

#include <algorithm>

namespace {

constexpr std::size_t MAX_CODE_LENGTH = 16;

bool isLanguageCode(const std::string& code)
{
    return !code.empty() && code.size() <= MAX_CODE_LENGTH && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::string& runLanguage()
{
    static std::string code;
    return code;
}

} // namespace

std::string chooseLanguage(const std::vector<std::string>& wanted, const std::function<bool(const std::string&)>& hasTable)
{
    for (const std::string& code : wanted) {
        if (!isLanguageCode(code)) continue;
        if (hasTable(code)) return code;
        // "zh-Hans-CN" is cut to "zh", never to "zh-Hans". Without a separator the code stays
        // whole and is not tested again.
        const std::string language = code.substr(0, code.find_first_of("_-"));
        if (language != code && hasTable(language)) return language;
    }
    return DEFAULT_LANGUAGE;
}

void setRunLanguage(const std::string& code)
{
    runLanguage() = code;
}

const std::string& getRunLanguage()
{
    return runLanguage();
}
