/*
 * Checks how stage maps and picture outlines are read from JSON. SetUp builds a small asset tree,
 * with a folder per level and a file per stage, and the tests ask the shared StageHelper for
 * sizes, positions and properties by level, stage and layer. Maps need no explicit load, since a
 * question about a stage reads its file. Faults are told through message boxes, so tests clear the
 * shown ones before a step whose messages they count. Levels and stages count from 1, layers and
 * objects from 0.
 */
#include "game/data/StageHelper.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::FileUtils;
using engine::MessageBox;

namespace {

// A 20 x 40 map of 80-pixel tiles: 800 x 1600 points.
constexpr const char* stageMap = R"({
  "width": 20, "height": 40, "tilewidth": 80, "tileheight": 80,
  "layers": [
    {"objects": [{"x": 0, "y": 0}, {"x": 1600, "y": 3200}, {"x": 401.5, "y": 100}],
     "properties": {"Type": "platform", "Speed": 2.5, "Count": 3, "Delay": 1.75},
     "propertytypes": {"Type": "string", "Speed": "float", "Count": "int", "Delay": "int"}},
    {"properties": {"Type": "orb"}, "propertytypes": {"Type": "string"}}
  ]
})";

class StageHelperTest : public testing::Test {
protected:
    void SetUp() override
    {
        // "odd" holds a number where a list of points belongs, for the test of outlines that
        // cannot be read.
        root.write("levels/physics_bodies.json", R"({"bot": [{"x": -62, "y": -74}, {"x": 62.5, "y": 74}], "odd": 7})");
        root.write("levels/atmosphere 1/stage1.json", stageMap);
        root.write("levels/atmosphere 6/stage1.json", stageMap);
        // Half as wide as the other maps, so that its size shows which file was read.
        root.write("levels/atmosphere 6/stage2.json", R"({"width": 10, "height": 10, "tilewidth": 80, "tileheight": 80})");
        FileUtils::getInstance().setAssetRoot(root.path());
        // The helper is shared by all tests and some of them replace this file, so the outlines
        // are read again each time.
        stages->loadPhysicsBodiesJSON();
        // One test moves the offset to 1000, which would otherwise shift the positions in later
        // tests.
        stages->setPosOffsetY(0.0f);
        MessageBox::clearShown();
    }
    void TearDown() override
    {
        // The temporary folder is removed with the fixture, so the file utilities must not go on
        // pointing at it.
        FileUtils::getInstance().setAssetRoot("");
        MessageBox::clearShown();
    }

    testsupport::TempDirectory root;
    StageHelper* const stages = StageHelper::getInstance();
};

} // namespace

TEST_F(StageHelperTest, StageSizeIsHalfTheMapPixels)
{
    const engine::Size size = stages->getStageSize(1, 1);
    // 20 tiles * 80 pixels / 2 = 800, and 40 * 80 / 2 = 1600.
    EXPECT_EQ(size.width, 800.0f);
    EXPECT_EQ(size.height, 1600.0f);
    EXPECT_EQ(stages->getTotalObjectTypes(1, 1), 2);
    EXPECT_EQ(stages->getTotalObjects(1, 1, 0), 3);
    // A layer without an object list, and below it a layer that does not exist, both count no
    // objects.
    EXPECT_EQ(stages->getTotalObjects(1, 1, 1), 0);
    EXPECT_EQ(stages->getTotalObjects(1, 1, 5), 0);
}

TEST_F(StageHelperTest, ObjectPositionsTurnTheMapUpsideDownAboveTheOffset)
{
    // The map's y grows downwards and is halved, then taken from the stage height: 1600 - 0 / 2 =
    // 1600 for the first object and 1600 - 3200 / 2 = 0 for the second.
    EXPECT_EQ(stages->getObjectPos(1, 1, 0, 0), engine::Vec2(0.0f, 1600.0f));
    EXPECT_EQ(stages->getObjectPos(1, 1, 0, 1), engine::Vec2(800.0f, 0.0f));
    stages->setPosOffsetY(1000.0f);
    // x is 401.5 / 2 = 200.75, and y is 1600 - 100 / 2 + 1000 = 2550.
    EXPECT_EQ(stages->getObjectPos(1, 1, 0, 2), engine::Vec2(200.75f, 2550.0f));
}

TEST_F(StageHelperTest, PropertiesFollowTheirDeclaredType)
{
    const engine::Value speed = stages->getObjectProperty(1, 1, 0, "Speed");
    EXPECT_EQ(speed.getType(), engine::Value::Type::DOUBLE);
    EXPECT_EQ(speed.asDouble(), 2.5);
    EXPECT_EQ(stages->getObjectProperty(1, 1, 0, "Type").asString(), "platform");
    EXPECT_EQ(stages->getObjectProperty(1, 1, 0, "Count").getType(), engine::Value::Type::INTEGER);
    // The map holds 1.75 but declares an int, so the fraction is cut off.
    EXPECT_EQ(stages->getObjectProperty(1, 1, 0, "Delay").asInt(), 1);
    EXPECT_EQ(stages->getObjectProperty(1, 1, 0, "Missing").asInt(), 0);
}

TEST_F(StageHelperTest, LevelsAboveSixReadLevelSixMaps)
{
    // There is no folder for level 7. The width 10 * 80 / 2 = 400 belongs to stage 2 of level 6.
    EXPECT_EQ(stages->getStageSize(7, 2).width, 400.0f);
    EXPECT_EQ(stages->getStageSize(6, 1).width, 800.0f);
    EXPECT_TRUE(MessageBox::getShown().empty());
}

TEST_F(StageHelperTest, PolygonsComeFromThePhysicsFile)
{
    const std::vector<engine::Vec2> bot = stages->getPolygonOfTexture("bot");
    ASSERT_EQ(bot.size(), 2u);
    EXPECT_EQ(bot[1], engine::Vec2(62.5f, 74.0f));
    // No entry in the file, and below it an entry that is not a list: both give an empty outline
    // without failing.
    EXPECT_TRUE(stages->getPolygonOfTexture("enemy_winged.png").empty());
    EXPECT_TRUE(stages->getPolygonOfTexture("odd").empty());
}

TEST_F(StageHelperTest, BrokenFilesShowTheirCodeAndNeverCrash)
{
    struct Case {
        const char* file;
        const char* content;
        const char* text;
        const char* title;
    };
    // Null content means that the file is not written, which tells a missing map (106) from an
    // unreadable one (104).
    const Case cases[] = {
        {"levels/atmosphere 2/stage1.json", "{\"width\": [", "JSON Parsing error", "Error Code:104!"},
        {"levels/atmosphere 2/stage9.json", nullptr, "File not exist", "Error Code:106!"},
    };
    for (const Case& c : cases) {
        if (c.content) root.write(c.file, c.content);
        MessageBox::clearShown();
        // Has to match the stage number in the case's file name.
        const int stage = c.content ? 1 : 9;
        EXPECT_FALSE(stages->loadStageJSON(2, stage));
        ASSERT_EQ(MessageBox::getShown().size(), 1u);
        EXPECT_EQ(MessageBox::getShown()[0].text, c.text);
        EXPECT_EQ(MessageBox::getShown()[0].title, c.title);
    }

    // The outlines have codes of their own: 103 for unreadable JSON and 105, further down, for a
    // missing file.
    root.write("levels/physics_bodies.json", "[");
    MessageBox::clearShown();
    EXPECT_FALSE(stages->loadPhysicsBodiesJSON());
    EXPECT_EQ(MessageBox::getShown().at(0).title, "Error Code:103!");
    std::remove(root.file("levels/physics_bodies.json").c_str());
    MessageBox::clearShown();
    EXPECT_FALSE(stages->loadPhysicsBodiesJSON());
    EXPECT_EQ(MessageBox::getShown().at(0).title, "Error Code:105!");
}

TEST_F(StageHelperTest, MembersOfTheWrongTypeReadAsZeroOrEmpty)
{
    root.write("levels/atmosphere 3/stage1.json", R"({
      "width": "20", "height": true, "tilewidth": 80, "tileheight": 80,
      "layers": [{"objects": [{"x": "a", "y": null}, 5], "properties": [1], "propertytypes": {"Speed": "float"}},
                 7, {"objects": {"x": 1}}]
    })");
    // The width is the text "20", which is not converted but reads as 0.
    EXPECT_EQ(stages->getStageSize(3, 1).width, 0.0f);
    // Every entry of the list counts as a layer, even the bare 7, so the indexes of later layers
    // stay as in the file.
    EXPECT_EQ(stages->getTotalObjectTypes(3, 1), 3);
    // The number 5 is likewise counted as an object; its position, asked for below, reads as 0.
    EXPECT_EQ(stages->getTotalObjects(3, 1, 0), 2);
    EXPECT_EQ(stages->getTotalObjects(3, 1, 1), 0);
    // An object where the list of objects belongs counts as no objects.
    EXPECT_EQ(stages->getTotalObjects(3, 1, 2), 0);
    EXPECT_EQ(stages->getObjectPos(3, 1, 0, 1).x, 0.0f);
    EXPECT_EQ(stages->getObjectProperty(3, 1, 0, "Speed").asDouble(), 0.0);
    // Negative indexes are answered with zero, like ones past the end.
    EXPECT_EQ(stages->getObjectPos(3, 1, -1, -1).x, 0.0f);
}

namespace {

std::string readFixture(const std::string& name)
{
    std::string text;
    // The result of the read is not checked here; an unread map would show in the layer counts
    // that the test asserts.
    FileUtils::readFile(SKYPLINK_SOURCE_DIR "/tests/game/data/maps/" + name, text);
    return text;
}

} // namespace

// The twin was made from the other by Tiled itself (`tiled --export-map json`), which writes every
// property as a {name, type, value} entry of a list.
TEST_F(StageHelperTest, AMapSavedByTiledReadsAsItsTwinInTheGamesForm)
{
    root.write("levels/atmosphere 4/stage1.json", readFixture("stage-in-game-form.json"));
    root.write("levels/atmosphere 4/stage2.json", readFixture("stage-saved-by-tiled.json"));
    // Both are compared with a fixed number, because two maps that failed to load would equal each
    // other.
    ASSERT_EQ(stages->getTotalObjectTypes(4, 1), 3);
    ASSERT_EQ(stages->getTotalObjectTypes(4, 2), 3);
    EXPECT_EQ(stages->getStageSize(4, 2), stages->getStageSize(4, 1));
    // "Missing" is asked for as well, so that both forms must agree on what an absent property
    // gives.
    const char* const names[] = {"Type", "Sub Type", "Texture", "Direction", "Speed", "Delay", "Velocity",
                                 "Curve To", "Height", "Hidden", "Tint", "Sketch", "Missing"};
    for (int layer = 0; layer < 3; ++layer) {
        SCOPED_TRACE(layer);
        ASSERT_EQ(stages->getTotalObjects(4, 2, layer), stages->getTotalObjects(4, 1, layer));
        for (int object = 0; object < stages->getTotalObjects(4, 1, layer); ++object) {
            EXPECT_EQ(stages->getObjectPos(4, 2, layer, object), stages->getObjectPos(4, 1, layer, object));
        }
        for (const char* name : names) {
            SCOPED_TRACE(name);
            const engine::Value original = stages->getObjectProperty(4, 1, layer, name);
            const engine::Value saved = stages->getObjectProperty(4, 2, layer, name);
            EXPECT_EQ(saved.getType(), original.getType());
            EXPECT_EQ(saved.asString(), original.asString());
        }
    }
    // Fixed values are checked too, since the loop above would also pass if both forms were read
    // wrongly in the same way.
    EXPECT_EQ(stages->getObjectProperty(4, 2, 0, "Speed").asDouble(), 14.2);
    EXPECT_EQ(stages->getObjectProperty(4, 2, 0, "Velocity").getType(), engine::Value::Type::DOUBLE);
    EXPECT_EQ(stages->getObjectProperty(4, 2, 1, "Hidden").asInt(), 1);
    EXPECT_EQ(stages->getObjectProperty(4, 2, 1, "Tint").asString(), "#ff80c0ff");
    EXPECT_TRUE(MessageBox::getShown().empty());
}

TEST_F(StageHelperTest, APropertyOfTheWrongTypeIsToldAndReadsAsEmpty)
{
    struct Case {
        const char* properties;
        const char* told;
        double speed;  // as read: the wrong value reads as 0, one without a type as an integer
    };
    // A value that does not fit its type is dropped and reads as 0, but a value that only lacks a
    // type is kept, so the 2 survives. The faults are tried in both forms, the list of entries and
    // the object with "propertytypes".
    const Case cases[] = {
        {R"("properties": [{"name": "Speed", "type": "float", "value": "fast"}])", "\"Speed\" is not a float", 0.0},
        {R"("properties": [{"name": "Speed", "value": 2}])", "a property without a name or type", 2.0},
        {R"("properties": {"Speed": "fast"}, "propertytypes": {"Speed": "float"})", "\"Speed\" is not a float", 0.0},
        {R"("properties": {"Speed": 2})", "\"Speed\" has no type in \"propertytypes\"", 2.0},
        {R"("properties": "Speed=2")", "\"properties\" is neither a list nor an object", 0.0},
    };
    // Each case gets a file of its own, stage1 to stage5, whose name must appear in the message.
    int stage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        root.write("levels/atmosphere 5/stage" + std::to_string(stage) + ".json",
                   std::string(R"({"width": 10, "height": 10, "layers": [{"name": "platform 1", )") + c.properties + "}]}");
        MessageBox::clearShown();
        // The load still succeeds: a faulty property is told but does not cost the stage its map.
        EXPECT_TRUE(stages->loadStageJSON(5, stage));
        ASSERT_EQ(MessageBox::getShown().size(), 1u);
        EXPECT_EQ(MessageBox::getShown()[0].title, "Error Code:104!");
        EXPECT_EQ(MessageBox::getShown()[0].text, "levels/atmosphere 5/stage" + std::to_string(stage) +
                                                      ".json, layer \"platform 1\": " + c.told);
        EXPECT_EQ(stages->getObjectProperty(5, stage, 0, "Speed").asDouble(), c.speed);
        ++stage;
    }
}

TEST_F(StageHelperTest, MapsOfSizesOrCountsNoMapHasAreRefusedAsBroken)
{
    // 501 objects over two layers.
    const std::string manyObjects = "{\"layers\": [{\"objects\": [{}]}, {\"objects\": [{}" + [] {
        // 499 here and the one written before make 500 in the second layer; only together with the
        // single object of the first layer are there 501.
        std::string objects;
        for (int i = 0; i < 499; ++i) objects += ",{}";
        return objects;
    }() + "]}]}";
    const std::string manyLayers = "{\"layers\": [{}" + [] {
        std::string layers;
        // With the one written before, this makes 65 layers.
        for (int i = 0; i < 64; ++i) layers += ",{}";
        return layers;
    }() + "]}";
    // The product of the tall tiles does not fit in an int, and 1e39 is beyond the largest float,
    // about 3.4e38. The other maps break a limit on tiles, objects or layers.
    const struct {
        const char* name;
        std::string map;
    } cases[] = {
        {"tall tiles", R"({"width": 10, "height": 2147483647, "tilewidth": 80, "tileheight": 2147483647})"},
        {"wide", R"({"width": 1001, "height": 10, "tilewidth": 80, "tileheight": 80})"},
        {"negative", R"({"width": 10, "height": -1, "tilewidth": 80, "tileheight": 80})"},
        {"huge tile", R"({"width": 10, "height": 10, "tilewidth": 1e300, "tileheight": 80})"},
        {"object far away", R"({"layers": [{"objects": [{"x": 0, "y": 1e39}]}]})"},
        {"too many objects", manyObjects},
        {"too many layers", manyLayers},
    };
    for (const auto& c : cases) {
        // Each round overwrites the same file, so the test relies on loadStageJSON reading it
        // again on each call.
        root.write("levels/atmosphere 2/stage1.json", c.map);
        MessageBox::clearShown();
        EXPECT_FALSE(stages->loadStageJSON(2, 1)) << c.name;
        ASSERT_EQ(MessageBox::getShown().size(), 1u) << c.name;
        EXPECT_EQ(MessageBox::getShown()[0].title, "Error Code:104!") << c.name;
    }
    // A side of 1000 tiles is accepted, where 1001 was refused above. It also shows that earlier
    // refusals do not stop a good map from loading.
    root.write("levels/atmosphere 2/stage1.json", R"({"width": 1000, "height": 1000, "tilewidth": 1024, "tileheight": 1024})");
    EXPECT_TRUE(stages->loadStageJSON(2, 1));
}

TEST_F(StageHelperTest, AnOutlineNoPictureCouldHaveIsNone)
{
    // 1e39 does not fit in a float. That one point voids the whole "far" outline, although its
    // first point is fine, while "fine" is kept and the file still counts as loaded.
    root.write("levels/physics_bodies.json", R"({"far": [{"x": 0, "y": 0}, {"x": 1e39, "y": 1}], "fine": [{"x": 100, "y": -100}]})");
    ASSERT_TRUE(stages->loadPhysicsBodiesJSON());
    EXPECT_TRUE(stages->getPolygonOfTexture("far").empty());
    EXPECT_EQ(stages->getPolygonOfTexture("fine"), (std::vector<engine::Vec2>{{100.0f, -100.0f}}));
}
