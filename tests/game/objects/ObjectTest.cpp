/*
 * Gives each object test a temporary asset root of links to the built assets, with real files only
 * where the test writes its own: the outline file and one stage map. SetUp switches the install to
 * that root, loads outlines and sprite sheets and starts a physics scene, in that order; TearDown
 * empties the shared engine singletons again. Between them, tests turn properties into map JSON
 * with writeStage, which loads it at once, and move time on by running whole frames.
 */
#include "ObjectTest.h"

#include "game/data/StageHelper.h"

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <filesystem>
#include <sstream>

namespace objects_test {

namespace {

const std::filesystem::path SHIPPED = std::filesystem::path(SKYPLINK_BINARY_DIR) / "assets";

std::string number(double value)
{
    std::ostringstream out;
    // 17 significant digits bring a double back unchanged when the map is read.
    out.precision(17);
    out << value;
    return out.str();
}

} // namespace

Property text(const std::string& name, const std::string& value)
{
    // The value goes between the quotes as it is, so it must not hold quotes or backslashes.
    return {name, "string", "\"" + value + "\""};
}

Property real(const std::string& name, double value)
{
    return {name, "float", number(value)};
}

Property integer(const std::string& name, int value)
{
    return {name, "int", std::to_string(value)};
}

void ObjectTest::SetUp()
{
    // The shipped assets, except that the stage maps and outlines are the test's.
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(SHIPPED)) {
        // "levels" becomes a real folder below; if it were linked, the test's files would land in
        // the built assets.
        if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), assets.file(entry.path().filename()));
    }
    fs::create_directories(assets.file("levels"));
    for (const fs::directory_entry& entry : fs::directory_iterator(SHIPPED / "levels")) {
        const std::string name = entry.path().filename();
        // Folders are skipped, so the shipped stages are absent and only a map from writeStage can
        // be loaded. The outline file is left to addOutlines, which writes a copy.
        if (!entry.is_directory() && name != "physics_bodies.json") fs::create_symlink(entry.path(), assets.file("levels/" + name));
    }
    install.useAssets(assets.path());
    // Without members this writes and loads the shipped outlines unchanged.
    addOutlines("");

    engine::FileUtils::getInstance().setSearchFolders({"w800"});
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize({800.0f, SCREEN_HEIGHT});
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"game1", "game2", "game3"}) {
        ASSERT_TRUE(frames.addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png"));
    }
    StageHelper::getInstance()->setPosOffsetY(0.0f);

    scene = engine::Scene::createWithPhysics();
    ASSERT_NE(scene, nullptr);
    director.runWithScene(scene);
    // The first frame runs before any test code, so tests add their objects to a scene that is
    // already running.
    director.runFrame(FRAME);
    world = scene->getPhysicsWorld();
    world->setAutoStep(true);
}

void ObjectTest::TearDown()
{
    // These singletons outlive the test, so the scene goes first and then the frames and folders
    // it used.
    engine::Director::getInstance().reset();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::FileUtils::getInstance().setSearchFolders({});
}

void ObjectTest::addOutlines(const std::string& members)
{
    std::string shipped;
    ASSERT_TRUE(engine::FileUtils::readFile((SHIPPED / "levels/physics_bodies.json").string(), shipped));
    // Looked up by name, the first member of a name wins: the test's come first.
    if (!members.empty()) {
        const std::size_t open = shipped.find('{');
        ASSERT_NE(open, std::string::npos);
        // The members go right behind the opening brace: {"a": 1} with "b": 2 becomes {"b": 2,
        // "a": 1}. The text is read afresh from the shipped file on each call, so a second call
        // drops what the first added.
        shipped = "{" + members + ", " + shipped.substr(open + 1);
    }
    assets.write("levels/physics_bodies.json", shipped);
    ASSERT_TRUE(StageHelper::getInstance()->loadPhysicsBodiesJSON());
}

void ObjectTest::writeStage(const std::vector<MapLayer>& layers)
{
    // Map pixels are half points, measured from the top of the 1600-point stage downwards.
    std::ostringstream map;
    // 20 x 80 by 40 x 80 pixels, which at two pixels a point is 800 x 1600 points.
    map << R"({"width": 20, "height": 40, "tilewidth": 80, "tileheight": 80, "layers": [)";
    for (std::size_t i = 0; i < layers.size(); ++i) {
        map << (i ? ", " : "") << R"({"objects": [)";
        const std::vector<engine::Vec2>& objects = layers[i].objects;
        for (std::size_t j = 0; j < objects.size(); ++j) {
            // A corner at (300, 500) is written as x 600 and y (1600 - 500) x 2 = 2200.
            map << (j ? ", " : "") << R"({"x": )" << number(objects[j].x * 2.0) << R"(, "y": )"
                << number((1600.0 - objects[j].y) * 2.0) << "}";
        }
        map << R"(], "properties": {)";
        const std::vector<Property>& properties = layers[i].properties;
        for (std::size_t p = 0; p < properties.size(); ++p) map << (p ? ", " : "") << "\"" << properties[p].name << "\": " << properties[p].json;
        // The types repeat the property names in a second object, next to the values.
        map << R"(}, "propertytypes": {)";
        for (std::size_t p = 0; p < properties.size(); ++p) {
            map << (p ? ", " : "") << "\"" << properties[p].name << "\": \"" << properties[p].type << "\"";
        }
        map << "}}";
    }
    map << "]}";
    // The same file is overwritten each time and loaded at once, so the latest call decides what
    // Enemy::create finds.
    assets.write("levels/atmosphere 1/stage1.json", map.str());
    ASSERT_TRUE(StageHelper::getInstance()->loadStageJSON(1, 1));
}

void ObjectTest::writeStage(const std::vector<Property>& properties, const engine::Vec2& corner)
{
    writeStage({MapLayer{properties, {corner}}});
}

void ObjectTest::runFrames(int count)
{
    for (int i = 0; i < count; ++i) engine::Director::getInstance().runFrame(FRAME);
}

void ObjectTest::runSeconds(double seconds)
{
    // Rounds up to whole frames: 1.01 s is 60.6 frames and runs 61. The tiny subtraction keeps a
    // product that lands a hair above a whole number from costing an extra frame.
    runFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-9)));
}

} // namespace objects_test
