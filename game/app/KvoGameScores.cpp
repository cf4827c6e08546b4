#include "game/app/KvoGame.h"

#include "game/app/FriendScores.h"
#include "game/app/HostBridge.h"
#include "game/app/JsonReader.h"
#include "game/app/KUserDefault.h"
#include "game/app/Notifications.h"
#include "game/app/StoredKeys.h"

#include "engine/platform/MessageBox.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <functional>

namespace {

constexpr std::size_t HIGH_SCORE_LIST_SIZE = 10;
// Ahead of that many friends the player is a champion; ahead of at least one, a leapfrog.
constexpr int CHAMPION_LEAD = 5;

// {"high-score-list":[1520,980,310]}
std::string highScoreListJson(const std::vector<int>& scores)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(storedkey::HIGH_SCORE_LIST);
    writer.StartArray();
    for (const int score : scores) writer.Int(score);
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

} // namespace

void KvoGame::loadHighScoreList()
{
    highScoreList.clear();
    rapidjson::Document stored;
    if (!json::parse(store->getStringForKey(storedkey::HIGH_SCORE_LIST, ""), stored)) return;
    // The stored text is outside input: only whole positive scores count, and the list keeps its
    // order and length whatever was stored.
    const rapidjson::Value& scores = json::member(stored, storedkey::HIGH_SCORE_LIST);
    for (int i = 0; i < json::size(scores); ++i) {
        const rapidjson::Value& score = json::element(scores, i);
        if (score.IsInt() && score.GetInt() > 0) highScoreList.push_back(score.GetInt());
    }
    std::stable_sort(highScoreList.begin(), highScoreList.end(), std::greater<>());
    if (highScoreList.size() > HIGH_SCORE_LIST_SIZE) highScoreList.resize(HIGH_SCORE_LIST_SIZE);
}

int KvoGame::getHighScore() const
{
    return highScoreList.empty() ? 0 : highScoreList.front();
}

void KvoGame::addScoreToScoreList(int score)
{
    const int threshold = highScoreList.size() == HIGH_SCORE_LIST_SIZE ? highScoreList.back() : 0;
    if (score <= threshold) return;
    highScoreList.push_back(score);
    std::stable_sort(highScoreList.begin(), highScoreList.end(), std::greater<>());
    if (highScoreList.size() > HIGH_SCORE_LIST_SIZE) highScoreList.pop_back();
    store->setStringForKey(storedkey::HIGH_SCORE_LIST, highScoreListJson(highScoreList));
    store->flush();
    if (getHighScore() == score) NbUpdateScore(score);
}

void KvoGame::handleFBFriendsScore(const char* json)
{
    rapidjson::Document list;
    // A list that is not an array of entries is as broken as one that does not parse.
    const auto isEntry = [](const rapidjson::Value& element) { return element.IsObject(); };
    if (!json::parse(json, list) || !list.IsArray() || !std::all_of(list.Begin(), list.End(), isEntry)) {
        engine::MessageBox::show("JSON Parsing error", "Error Code:102!");
        return;
    }
    if (list.Empty()) return;

    const std::string playerFbId = getUserFBId();
    const int count = json::size(list);
    std::vector<FriendScore> scores;
    scores.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& element = json::element(list, i);
        scores.push_back({json::getInt(element, "score"), json::getString(element, "name"), json::getString(element, "id")});
        if (!isPlayersEntry(scores.back(), playerFbId)) continue;
        // The list is best first: everyone after the player's own entry scored less.
        const int behind = count - 1 - i;
        if (behind >= CHAMPION_LEAD) {
            setAchievementUnlocked("champion");
        } else if (behind >= 1) {
            setAchievementUnlocked("leapfrog");
        }
    }
    if (writeFriendsScores(scores)) triggerEvent(SCORE_REFRESHED_NOTIFICATION);
}
