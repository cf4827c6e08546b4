#pragma once

#include "engine/core/Size.h"
#include "engine/core/Value.h"
#include "engine/core/Vec2.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

// The stage maps (one JSON map file per stage, object layers marking platforms, enemies and orbs)
// and the collision outlines of the game's sprites. Every query names its map by level and stage
// file number and loads it first when another map is held.
class StageHelper {
public:
    static constexpr int HIGHEST_MAP_LEVEL = 6;

    static StageHelper* getInstance();

    StageHelper(const StageHelper&) = delete;
    StageHelper& operator=(const StageHelper&) = delete;
    virtual ~StageHelper() = default;

    bool loadStageJSON(int level, int stage);
    bool loadPhysicsBodiesJSON();

    engine::Size getStageSize(int level, int stage);
    int getTotalObjectTypes(int level, int stage);
    int getTotalObjects(int level, int stage, int layer);
    // A layer property in either form Tiled writes (game/data/MapProperties.h): text, a double for
    // "float", an int for any other type.
    engine::Value getObjectProperty(int level, int stage, int layer, const std::string& name);
    // In game coordinates: map pixels are half points, y grows upwards, offset by the stages below.
    engine::Vec2 getObjectPos(int level, int stage, int layer, int object);
    std::vector<engine::Vec2> getPolygonOfTexture(const std::string& name) const;

    virtual float getPosOffsetY() const { return posOffsetY; }
    virtual void setPosOffsetY(float offset) { posOffsetY = offset; }
    virtual int getLoadedStageCount() const { return loadedStageCount; }
    virtual void setLoadedStageCount(int count) { loadedStageCount = count; }

private:
    StageHelper() = default;
    bool init();

    // Loads the named map unless it is the one held.
    void ensureStage(int level, int stage);
    const rapidjson::Value& layerAt(int layer) const;
    // Shows the first layer property that is malformed or of the wrong type, once per load.
    void tellPropertyFault(const std::string& mapName) const;

    rapidjson::Document stageDocument;
    rapidjson::Document physicsDocument;
    int currentStage = 0;
    int currentLevel = 0;
    engine::Size stageSize;
    int layerCount = 0;
    float posOffsetY = 0.0f;
    int loadedStageCount = 0;
};
