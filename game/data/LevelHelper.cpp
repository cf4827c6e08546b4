#include "game/data/LevelHelper.h"

#include "game/app/JsonReader.h"
#include "game/app/KvoGame.h"

#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"

#include <algorithm>

namespace {

// Far more than any level has (6 maps, 10 stages). The frame that starts a level builds all of
// its stages, so a catalogue asking for more is refused like a broken one.
constexpr double MOST_STAGE_MAPS = 10000;
constexpr double MOST_STAGES = 50;

bool hasSaneCounts(const rapidjson::Value& catalogue)
{
    for (int level = 0; level < json::size(catalogue); ++level) {
        const rapidjson::Value& entry = json::element(catalogue, level);
        if (!json::readsWithin(json::member(entry, "set-size"), 0, MOST_STAGE_MAPS) ||
            !json::readsWithin(json::member(entry, "stages"), 0, MOST_STAGES)) {
            return false;
        }
    }
    return true;
}

// The accessory that makes each power-up three times as likely.
std::string accessoryFavouring(const std::string& type)
{
    if (type == "horn") return "horns";
    if (type == "wing") return "halo";
    if (type == "orb") return "chefhat";
    return "";
}

} // namespace

LevelHelper* LevelHelper::getInstance()
{
    static LevelHelper* instance = nullptr;
    if (instance == nullptr) {
        instance = new LevelHelper();
        instance->loadLevelsJSON();
    }
    return instance;
}

bool LevelHelper::loadLevelsJSON()
{
    const std::string text = engine::FileUtils::getInstance().getStringFromFile("levels/levels.json");
    rapidjson::Document parsed;
    if (!json::parse(text, parsed) || !hasSaneCounts(parsed)) {
        document.SetArray();
        engine::MessageBox::show("JSON Parsing error", "Error Code:100!");
        return false;
    }
    document.Swap(parsed);
    return true;
}

bool LevelHelper::hasLevels() const
{
    return json::size(document) > 0;
}

const rapidjson::Value& LevelHelper::levelAt(int level) const
{
    return json::element(document, level - 1);
}

int LevelHelper::getTotalSequences(int level) const
{
    return json::getInt(levelAt(level), "set-size");
}

int LevelHelper::getTotalStages(int level) const
{
    return json::getInt(levelAt(level), "stages");
}

int LevelHelper::getPowerupStageIdx(int level, const std::string& type) const
{
    const int chance = json::getInt(json::member(levelAt(level), "probability"), (type + "-powerup").c_str());
    if (chance <= 0) return -1;
    const std::string favouring = accessoryFavouring(type);
    const bool favoured = !favouring.empty() && KvoGame::getInstance()->getEquipedItemName() == favouring;
    // Tripled odds never make a power-up rarer: 1 in 1 or 2 becomes 1 in 1.
    const int oneIn = favoured ? std::max(chance / 3, 1) : chance;
    if (engine::randomInt(1, oneIn) != 1) return -1;
    const int stages = getTotalStages(level);
    if (stages <= 0) return -1;
    return engine::randomInt(0, stages - 1);
}
