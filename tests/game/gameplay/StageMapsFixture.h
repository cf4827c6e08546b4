/*
 * Gives tests a gameplay scene fed with levels and stage maps they write themselves. SetUp builds
 * a temporary asset root out of links to the built assets, and the helpers then write a catalogue
 * and map files into its own levels folder, the maps from MapLayer values that small factories
 * make. A test has to write its files before it loads what depends on them. TearDown points the
 * install back at the built assets and resets the shared helpers, which live on from test to test.
 */
#pragma once

#include "GamePlayFixture.h"

#include "game/data/LevelHelper.h"
#include "game/data/StageHelper.h"

#include "engine/core/Vec2.h"
#include "engine/platform/MessageBox.h"

#include "support/TempDirectory.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// One object layer of a hand-made stage map; positions in points from the stage's bottom left.
struct MapLayer {
    // The strings go into the JSON unescaped, so they must not hold a double quote or a backslash.
    std::string type;
    std::string subType;
    std::string texture;
    std::vector<engine::Vec2> objects;
    std::string direction = "";
};

// The gameplay scene over an asset root that is the built one except for its level catalogue
// and stage maps, which each test writes.
class StageMapsTest : public GamePlayTest {
protected:
    // Has to agree with the size in writeMap, 10 tiles * 80 / 2 = 400, because heights are flipped
    // with it.
    static constexpr float STAGE_HEIGHT = 400.0f;

    void SetUp() override
    {
        GamePlayTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path built = std::string(SKYPLINK_BINARY_DIR) + "/assets";
        for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
            // "levels" is not linked but made as a real folder below: writing through a link would
            // change the built assets.
            if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), root.file(entry.path().filename()));
        }
        fs::create_directories(root.file("levels"));
        for (const char* file : {"physics_bodies.json", "accessories.json"}) {
            fs::create_symlink(built / "levels" / file, root.file(std::string("levels/") + file));
        }
        install.useAssets(root.path());
        engine::MessageBox::clearShown();
    }

    void TearDown() override
    {
        // The asset root is switched first, since the reload after it would otherwise read the
        // test's own catalogue again.
        install.useAssets(std::string(SKYPLINK_BINARY_DIR) + "/assets");
        LevelHelper::getInstance()->loadLevelsJSON();
        StageHelper::getInstance()->setPosOffsetY(0.0f);
        engine::MessageBox::clearShown();
        GamePlayTest::TearDown();
    }

    // The catalogue, one JSON object per level, read at once.
    void writeLevels(const std::vector<std::string>& catalogue) const
    {
        std::string json = "[";
        for (std::size_t i = 0; i < catalogue.size(); ++i) json += (i ? "," : "") + catalogue[i];
        root.write("levels/levels.json", json + "]");
        LevelHelper::getInstance()->loadLevelsJSON();
    }

    // One catalogue entry for writeLevels. level(3, 5, 20) gives a set size of 3, 5 stages and an
    // orb probability of 20, with horn and wing at 0.
    static std::string level(int setSize, int stages, int orb = 0, int horn = 0, int wing = 0)
    {
        std::ostringstream json;
        json << R"({"set-size": )" << setSize << R"(, "stages": )" << stages << R"(, "probability": {"orb-powerup": )"
             << orb << R"(, "horn-powerup": )" << horn << R"(, "wing-powerup": )" << wing << "}}";
        return json.str();
    }

    // A stage 800 points wide and STAGE_HEIGHT high.
    void writeMap(int dataLevel, int map, const std::vector<MapLayer>& layers) const
    {
        std::ostringstream json;
        // 20 * 80 by 10 * 80 is 1600 by 800 map pixels, or 800 by 400 points.
        json << R"({"width": 20, "height": 10, "tilewidth": 80, "tileheight": 80, "layers": [)";
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const MapLayer& layer = layers[i];
            json << (i ? "," : "") << R"({"objects": [)";
            // An object at (100, 50) is written as x 200 and y 2 * (400 - 50) = 700.
            for (std::size_t j = 0; j < layer.objects.size(); ++j) {
                // Map pixels are half points, measured down from the top.
                json << (j ? "," : "") << R"({"x": )" << 2.0f * layer.objects[j].x << R"(, "y": )"
                     << 2.0f * (STAGE_HEIGHT - layer.objects[j].y) << "}";
            }
            // The numbers and the curve are the same for every layer, whatever its type; a test
            // can vary only what MapLayer holds.
            json << R"(], "properties": {"Type": ")" << layer.type << R"(", "Sub Type": ")" << layer.subType
                 << R"(", "Texture": ")" << layer.texture << R"(", "Direction": ")" << layer.direction
                 << R"(", "Velocity": 290, "Speed": 10, "Height": 50, "Curve To": "top-left"},)"
                 << R"( "propertytypes": {"Type": "string", "Sub Type": "string", "Texture": "string",)"
                 << R"( "Direction": "string", "Velocity": "float", "Speed": "float", "Height": "float",)"
                 << R"( "Curve To": "string"}})";
        }
        json << "]}";
        // Data level 2 and map 3 go to "levels/atmosphere 2/stage3.json".
        root.write("levels/atmosphere " + std::to_string(dataLevel) + "/stage" + std::to_string(map) + ".json", json.str());
    }

    // The texture follows from the sub type: "moving" gives platform-moving-medium.png, while
    // "jumpy" has no size in its name. Only moving platforms get a direction.
    static MapLayer platforms(const char* subType, std::vector<engine::Vec2> at)
    {
        const std::string texture = std::string(subType) == "jumpy" ? "platform-jumpy.png"
                                                                    : std::string("platform-") + subType + "-medium.png";
        // The std::string makes this a comparison of text; two plain char pointers would compare
        // addresses.
        return {"platform", subType, texture, std::move(at), subType == std::string("moving") ? "left-right" : ""};
    }
    static MapLayer enemies(const char* texture, std::vector<engine::Vec2> at)
    {
        return {"enemy", "flying_up_down", texture, std::move(at)};
    }
    static MapLayer orbs(std::vector<engine::Vec2> at) { return {"orb", "", "", std::move(at)}; }

    // Looks at direct children only and keeps their order; objects of a class derived from T count
    // too. The pointers are borrowed from the parent.
    template <typename T>
    static std::vector<T*> childrenOf(const engine::Node& parent)
    {
        std::vector<T*> found;
        for (engine::Node* child : parent.getChildren()) {
            if (auto* const typed = dynamic_cast<T*>(child)) found.push_back(typed);
        }
        return found;
    }

    testsupport::TempDirectory root;
    // Both helpers are singletons, so whatever a test changes in them would reach the next test if
    // TearDown did not undo it.
    StageHelper* const stages = StageHelper::getInstance();
    LevelHelper* const levels = LevelHelper::getInstance();
};
