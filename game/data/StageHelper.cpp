/*
 * Holds one parsed stage map and the table of sprite outlines, and answers questions from them.
 * The stage queries first go through ensureStage(), which loads a map when the level or stage
 * differs from the one recorded. A new map is parsed and range-checked in a local document and
 * swapped in after it passes, so a failed load leaves the previous map, size and layer count in
 * place, and queries go on reading those. Object heights also depend on posOffsetY, so the same
 * object can give different positions over time.
 */
#include "game/data/StageHelper.h"

#include "game/app/JsonReader.h"
#include "game/data/MapProperties.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"

#include <algorithm>
#include <cstdio>

using engine::FileUtils;
using engine::MessageBox;

namespace {

// Far beyond any map the game ships (20 x 58 tiles of 80 pixels, 15 layers, 38 objects). A map
// outside these is refused like a broken one: its numbers become the sizes and positions of a
// run, and the frame that starts a level builds every object of all its stages.
constexpr double MOST_TILES = 1000;
constexpr double MOST_TILE_PIXELS = 1024;
constexpr int MOST_LAYERS = 64;
constexpr int MOST_OBJECTS = 500;
// 1000 tiles of 1024 pixels: 1,024,000 pixels to either side of the origin.
constexpr double MOST_DISTANCE = MOST_TILES * MOST_TILE_PIXELS;
// Outlines are stored in units of their picture's width.
constexpr double MOST_OUTLINE_UNITS = 100;
constexpr int MOST_OUTLINE_POINTS = 64;

// Sizes and counts are tested before the objects are walked, so an oversized map is refused early.
bool isSaneMap(const rapidjson::Value& map)
{
    for (const char* const tiles : {"width", "height"}) {
        if (!json::readsWithin(json::member(map, tiles), 0, MOST_TILES)) return false;
    }
    for (const char* const tileSize : {"tilewidth", "tileheight"}) {
        if (!json::readsWithin(json::member(map, tileSize), 0, MOST_TILE_PIXELS)) return false;
    }
    const rapidjson::Value& layers = json::member(map, "layers");
    if (json::size(layers) > MOST_LAYERS) return false;
    int objectCount = 0;
    for (int layer = 0; layer < json::size(layers); ++layer) {
        const rapidjson::Value& objects = json::member(json::element(layers, layer), "objects");
        objectCount += json::size(objects);
        // The sum runs across layers: two layers of 300 objects each are refused at the second.
        if (objectCount > MOST_OBJECTS) return false;
        for (int object = 0; object < json::size(objects); ++object) {
            for (const char* const axis : {"x", "y"}) {
                const rapidjson::Value& place = json::member(json::element(objects, object), axis);
                // Negative places are allowed, so an object may lie partly or wholly outside the
                // map.
                if (!json::readsWithin(place, -MOST_DISTANCE, MOST_DISTANCE)) return false;
            }
        }
    }
    return true;
}

} // namespace

StageHelper* StageHelper::getInstance()
{
    static StageHelper* instance = nullptr;
    if (instance == nullptr) {
        instance = new StageHelper();
        // The result is not looked at: without outlines the instance is still returned and can
        // load stage maps.
        instance->init();
    }
    return instance;
}

bool StageHelper::init()
{
    posOffsetY = 0.0f;
    return loadPhysicsBodiesJSON();
}

bool StageHelper::loadStageJSON(int level, int stage)
{
    // Levels above the highest map share its files: level 9, stage 2 opens "levels/atmosphere
    // 6/stage2.json".
    const int mapLevel = std::min(level, HIGHEST_MAP_LEVEL);
    char name[64];
    std::snprintf(name, sizeof name, "levels/atmosphere %d/stage%d.json", mapLevel, stage);
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(name)) {
        MessageBox::show("File not exist", "Error Code:106!");
        return false;
    }
    rapidjson::Document document;
    // The parse must come first: isSaneMap() is skipped when it fails.
    if (!json::parse(files.getStringFromFile(name), document) || !isSaneMap(document)) {
        MessageBox::show("JSON Parsing error", "Error Code:104!");
        return false;
    }
    // The local document takes over the old map and frees it on return, so references into the
    // earlier map end here.
    stageDocument.Swap(document);
    // A property fault is shown but does not refuse the map; the faulty value later reads as its
    // type's empty value.
    tellPropertyFault(name);
    const auto points = [this](const char* tiles, const char* tileSize) {
        // Two pixels make one point: 58 tiles of 80 pixels are 4640 pixels, or 2320 points.
        return static_cast<float>(json::getInt(stageDocument, tiles)) * static_cast<float>(json::getInt(stageDocument, tileSize)) / 2.0f;
    };
    stageSize = {points("width", "tilewidth"), points("height", "tileheight")};
    layerCount = json::size(json::member(stageDocument, "layers"));
    // Recorded after success, so after a failed load the next query for that stage tries its file
    // again.
    currentLevel = mapLevel;
    currentStage = stage;
    return true;
}

void StageHelper::ensureStage(int level, int stage)
{
    // Compared with the level as asked, so levels above the highest map reload every time.
    if (level != currentLevel || stage != currentStage) loadStageJSON(level, stage);
}

const rapidjson::Value& StageHelper::layerAt(int layer) const
{
    // The reference points into stageDocument and is good until the next map is swapped in; don't
    // keep it across a query that may load.
    return json::element(json::member(stageDocument, "layers"), layer);
}

engine::Size StageHelper::getStageSize(int level, int stage)
{
    ensureStage(level, stage);
    return stageSize;
}

int StageHelper::getTotalObjectTypes(int level, int stage)
{
    ensureStage(level, stage);
    return layerCount;
}

int StageHelper::getTotalObjects(int level, int stage, int layer)
{
    ensureStage(level, stage);
    return json::size(json::member(layerAt(layer), "objects"));
}

engine::Value StageHelper::getObjectProperty(int level, int stage, int layer, const std::string& name)
{
    // Must run before layerAt(), which reads whichever map is held.
    ensureStage(level, stage);
    return mapproperties::get(layerAt(layer), name);
}

void StageHelper::tellPropertyFault(const std::string& mapName) const
{
    const rapidjson::Value& layers = json::member(stageDocument, "layers");
    for (int i = 0; i < json::size(layers); ++i) {
        const rapidjson::Value& layer = json::element(layers, i);
        const std::string fault = mapproperties::findFault(layer);
        if (!fault.empty()) {
            MessageBox::show(mapName + ", layer \"" + json::getString(layer, "name") + "\": " + fault, "Error Code:104!");
            // Stopping at the first faulty layer keeps it to one message per load.
            return;
        }
    }
}

engine::Vec2 StageHelper::getObjectPos(int level, int stage, int layer, int object)
{
    ensureStage(level, stage);
    const rapidjson::Value& item = json::element(json::member(layerAt(layer), "objects"), object);
    const float x = static_cast<float>(json::getDouble(item, "x"));
    const float y = static_cast<float>(json::getDouble(item, "y"));
    // Map y grows downwards, so it is taken from the stage height. In a stage 2320 points high, y
    // = 640 gives 2320 - 320 = 2000; with an offset of 2320 for the stages below, 4320.
    return {x / 2.0f, stageSize.height - y / 2.0f + posOffsetY};
}

bool StageHelper::loadPhysicsBodiesJSON()
{
    const char* const name = "levels/physics_bodies.json";
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(name)) {
        MessageBox::show("File not exist", "Error Code:105!");
        return false;
    }
    rapidjson::Document document;
    if (!json::parse(files.getStringFromFile(name), document)) {
        MessageBox::show("JSON Parsing error", "Error Code:103!");
        return false;
    }
    // Swapped in after a good parse, so a failed reload keeps the outlines already held.
    physicsDocument.Swap(document);
    return true;
}

std::vector<engine::Vec2> StageHelper::getPolygonOfTexture(const std::string& name) const
{
    std::vector<engine::Vec2> polygon;
    const rapidjson::Value& points = json::member(physicsDocument, name.c_str());
    // An outline no picture could have is none at all.
    if (json::size(points) > MOST_OUTLINE_POINTS) return {};
    for (int i = 0; i < json::size(points); ++i) {
        const rapidjson::Value& point = json::element(points, i);
        const rapidjson::Value& x = json::member(point, "x");
        const rapidjson::Value& y = json::member(point, "y");
        if (!json::readsWithin(x, -MOST_OUTLINE_UNITS, MOST_OUTLINE_UNITS) ||
            !json::readsWithin(y, -MOST_OUTLINE_UNITS, MOST_OUTLINE_UNITS)) {
            // One bad point drops the whole outline, as leaving out a corner would give a
            // different shape.
            return {};
        }
        // Points keep the order of the file and are handed out unscaled.
        polygon.emplace_back(static_cast<float>(json::toDouble(x)), static_cast<float>(json::toDouble(y)));
    }
    return polygon;
}
