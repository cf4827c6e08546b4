/*
 * Saves and reloads the friends' list as a property list, and tells which entry is the player's.
 * Reading and writing share one path and one set of key constants, so a change to either affects
 * files already saved. Nothing is cached here: each read parses the file again.
 */
#include "game/app/FriendScores.h"

#include "engine/core/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace {

constexpr const char* SCORES_KEY = "scores";
constexpr const char* SCORE_KEY = "score";
constexpr const char* NAME_KEY = "name";
constexpr const char* FB_ID_KEY = "fbId";

const engine::Value& entryValue(const engine::ValueMap& entry, const char* key)
{
    // Static because the function returns a reference, which must outlive the call when the key is
    // absent.
    static const engine::Value none;
    const auto found = entry.find(key);
    return found == entry.end() ? none : found->second;
}

} // namespace

std::string getFriendsScoresPath()
{
    return engine::FileUtils::getInstance().getWritablePath() + FRIENDS_SCORES_FILE;
}

bool isFriendsScoresFileExist()
{
    return engine::FileUtils::getInstance().isFileExist(getFriendsScoresPath());
}

std::vector<FriendScore> readFriendsScores()
{
    const engine::ValueMap root = engine::PropertyList::readDictionary(getFriendsScoresPath());
    std::vector<FriendScore> scores;
    // entryValue returns references into root, which therefore has to stay a named local for the
    // whole loop.
    for (const engine::Value& item : entryValue(root, SCORES_KEY).asValueVector()) {
        if (item.getType() != engine::Value::Type::MAP) continue;
        const engine::ValueMap& entry = item.asValueMap();
        scores.push_back({entryValue(entry, SCORE_KEY).asInt(), entryValue(entry, NAME_KEY).asString(),
                          entryValue(entry, FB_ID_KEY).asString()});
    }
    return scores;
}

bool writeFriendsScores(const std::vector<FriendScore>& scores)
{
    engine::ValueVector list;
    list.reserve(scores.size());
    for (const FriendScore& entry : scores) {
        // Entries go out in the order given; nothing here sorts them, so keeping the best first is
        // up to the caller.
        list.emplace_back(engine::ValueMap{{SCORE_KEY, entry.score}, {NAME_KEY, entry.name}, {FB_ID_KEY, entry.fbId}});
    }
    return engine::PropertyList::writeDictionary({{SCORES_KEY, std::move(list)}}, getFriendsScoresPath());
}

bool isPlayersEntry(const FriendScore& entry, const std::string& playerFbId)
{
    return !playerFbId.empty() && entry.fbId == playerFbId;
}
