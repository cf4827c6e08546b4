#pragma once

#include <rapidjson/document.h>

#include <string>

// The level catalogue "levels/levels.json": for every level, how many interchangeable stage maps
// exist, how many stages it is made of, and how likely each power-up is to appear in it.
class LevelHelper {
public:
    static LevelHelper* getInstance();

    LevelHelper(const LevelHelper&) = delete;
    LevelHelper& operator=(const LevelHelper&) = delete;
    virtual ~LevelHelper() = default;

    bool loadLevelsJSON();
    // False when the catalogue holds no level (it could not be read): there is nothing to climb.
    bool hasLevels() const;

    int getTotalSequences(int level) const;
    int getTotalStages(int level) const;
    // For "orb", "horn" or "wing": the 0-based stage of the level that gets that power-up, or -1.
    int getPowerupStageIdx(int level, const std::string& type) const;

    virtual int getLastLoadedLevel() const { return lastLoadedLevel; }
    virtual void setLastLoadedLevel(int level) { lastLoadedLevel = level; }

private:
    LevelHelper() = default;

    const rapidjson::Value& levelAt(int level) const;

    rapidjson::Document document;
    int lastLoadedLevel = -1;
};
