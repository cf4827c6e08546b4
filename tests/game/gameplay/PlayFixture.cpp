/*
 * Puts a scene into running play over the shipped assets and gives tests helpers to place objects
 * and read back what happened. SetUp links the assets into a folder of the test's own, adds a
 * stage map with one object per layer, and loads that map before the scene is entered. The add
 * helpers create their objects from it and hang most of them in the play layer with the tags of
 * the real game. Positions are given by the outline of the physics body where contact matters.
 * Sounds and host calls are recorded from the end of SetUp on.
 */
#include "PlayFixture.h"

#include "game/data/StageHelper.h"
#include "game/objects/Enemy.h"
#include "game/objects/Orb.h"
#include "game/objects/Platform.h"

#include "engine/audio/AudioEngine.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonNode.h"

#include <algorithm>
#include <filesystem>
#include <limits>

using engine::Vec2;

namespace {

const std::filesystem::path SHIPPED = std::filesystem::path(SKYPLINK_BINARY_DIR) / "assets";

// The properties of each layer of the test's map, in MapLayer order, as the map editor writes them.
// Enemies wait 1000 s before their first pass; the moving platform slides at once.
const char* const LAYER_PROPERTIES[] = {
    R"("properties": {"Type": "platform", "Sub Type": "static", "Texture": "platform-static-large.png", "Velocity": 290},
       "propertytypes": {"Type": "string", "Sub Type": "string", "Texture": "string", "Velocity": "float"})",
    R"("properties": {"Type": "platform", "Sub Type": "breaking", "Texture": "platform-breaking-large.png", "Velocity": 290},
       "propertytypes": {"Type": "string", "Sub Type": "string", "Texture": "string", "Velocity": "float"})",
    R"("properties": {"Type": "platform", "Sub Type": "spiky", "Texture": "platform-spiky-large.png", "Velocity": 290},
       "propertytypes": {"Type": "string", "Sub Type": "string", "Texture": "string", "Velocity": "float"})",
    R"("properties": {"Type": "platform", "Sub Type": "jumpy", "Texture": "platform-jumpy.png", "Velocity": 520},
       "propertytypes": {"Type": "string", "Sub Type": "string", "Texture": "string", "Velocity": "float"})",
    R"("properties": {"Type": "enemy", "Sub Type": "curved", "Texture": "enemy_winged.png", "Curve To": "top-left",
                      "Speed": 20, "Start Delay": 1000, "Delay": 0},
       "propertytypes": {"Type": "string", "Sub Type": "string", "Texture": "string", "Curve To": "string",
                         "Speed": "float", "Start Delay": "float", "Delay": "float"})",
    R"("properties": {"Type": "enemy", "Sub Type": "curved", "Texture": "enemy_spiral.png", "Curve To": "top-left",
                      "Speed": 20, "Start Delay": 1000, "Delay": 0},
       "propertytypes": {"Type": "string", "Sub Type": "string", "Texture": "string", "Curve To": "string",
                         "Speed": "float", "Start Delay": "float", "Delay": "float"})",
    R"("properties": {"Type": "orb"}, "propertytypes": {"Type": "string"})",
    R"("properties": {"Type": "platform", "Sub Type": "moving", "Texture": "platform-moving-medium.png", "Velocity": 290,
                      "Direction": "left-right", "Speed": 15},
       "propertytypes": {"Type": "string", "Sub Type": "string", "Texture": "string", "Velocity": "float",
                         "Direction": "string", "Speed": "float"})",
};
// A layer's place in the array is its number in the map, so entries must keep the order of
// MapLayer. This check catches a missing or an extra entry, but not two that were swapped.
static_assert(sizeof(LAYER_PROPERTIES) / sizeof(LAYER_PROPERTIES[0]) == 8, "one entry per map layer");

std::string stageMap()
{
    std::string map = R"({"width": 20, "height": 40, "tilewidth": 80, "tileheight": 80, "layers": [)";
    for (const char* const properties : LAYER_PROPERTIES) {
        // Before the first layer the text ends in '[', and after each layer in '}', so commas land
        // between layers and not in front of the first.
        if (map.back() == '}') map += ", ";
        // One object per layer, which is why the add helpers ask for index 0. Its place in the map
        // does not matter to them, since they set the position themselves.
        map += R"({"objects": [{"x": 400, "y": 2000}], )";
        map += properties;
        map += "}";
    }
    return map + "]}";
}

// The outline's reach along y in the node's own coordinates.
void outlineRange(const engine::Node& node, float& low, float& high)
{
    // Starts with the range inside out, so that the first point sets both ends. A node without a
    // body keeps these extreme values, so callers should pass nodes that have one.
    low = std::numeric_limits<float>::max();
    high = std::numeric_limits<float>::lowest();
    const engine::PhysicsBody* const body = node.getPhysicsBody();
    if (body == nullptr) return;
    const engine::Size& box = node.getContentSize();
    // Shape points count from the middle of the node's box, moved by the body's offset. With a box
    // 40 high and an offset of 5 the origin is at 25; a point at y -10 with radius 2 then reaches
    // down to 13. Scale and rotation are not taken into account.
    const float originY = box.height / 2.0f + body->getPositionOffset().y;
    for (const engine::PhysicsShape* shape : body->getShapes()) {
        for (const Vec2& point : shape->getPoints()) {
            low = std::min(low, originY + point.y - shape->getRadius());
            high = std::max(high, originY + point.y + shape->getRadius());
        }
    }
}

} // namespace

void PlayTest::SetUp()
{
    // The shipped assets, with the test's stage map added beside the shipped ones.
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(SHIPPED)) {
        // The levels folder is left out because the test adds a file inside it: it has to be a
        // real folder here, not a link to the shipped one.
        if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), assets.file(entry.path().filename()));
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(SHIPPED / "levels")) {
        const std::string name = entry.path().filename();
        // This folder takes the test's map, so it is made as a real one and its files are linked
        // one by one further down. Linking it whole would make the new map land among the shipped
        // assets.
        if (name == "atmosphere 1") continue;
        if (entry.is_directory()) {
            fs::create_directory_symlink(entry.path(), assets.file("levels/" + name));
        } else {
            fs::create_directories(assets.file("levels"));
            fs::create_symlink(entry.path(), assets.file("levels/" + name));
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(SHIPPED / "levels/atmosphere 1")) {
        fs::create_directories(assets.file("levels/atmosphere 1"));
        fs::create_symlink(entry.path(), assets.file("levels/atmosphere 1/" + entry.path().filename().string()));
    }
    assets.write("levels/atmosphere 1/stage90.json", stageMap());
    // The assets folder is complete by now and has to be in use before the base SetUp and the map
    // loading that follow.
    install.useAssets(assets.path());
    GamePlayTest::SetUp();
    // The add helpers name their objects by this level and stage, so the map has to be loaded
    // before any of them is called.
    ASSERT_TRUE(StageHelper::getInstance()->loadStageJSON(MAP_LEVEL, MAP_STAGE));

    // In play the way a paused run resumes: the world runs at the play speed.
    scene = enter(SHOW_HOME);
    ASSERT_NE(scene, nullptr);
    scene->loadBot();
    bot = scene->getBot();
    botBody = bot->getPhysicsBody();
    // Setting the state to PAUSED first lets onResumeGame bring the scene to PLAYING without going
    // through the start of a run.
    scene->setRunState(PAUSED);
    scene->onResumeGame();
    ASSERT_EQ(scene->getRunState(), PLAYING);
    // Sounds and host calls made while entering and resuming are dropped, so tests see what they
    // cause themselves.
    engine::AudioEngine::getInstance().clearEventLog();
    host.calls.clear();
}

Platform* PlayTest::addPlatform(MapLayer layer, float x, float edgeY)
{
    Platform* const platform = Platform::create(MAP_LEVEL, MAP_STAGE, layer, 0);
    if (platform == nullptr) return nullptr;
    float low = 0.0f;
    float high = 0.0f;
    outlineRange(*platform, low, high);
    // Sets y to edgeY less the middle of the outline, so tests can name the height of the surface
    // and not of the picture. An outline from 38 to 42 with edgeY 300 gives y 260.
    platform->setPosition(x, edgeY - (low + high) / 2.0f);
    platform->setTag(GamePlayScene::TAG_PLATFORM);
    scene->getPlayLayer()->addChild(platform, 0);
    return platform;
}

Enemy* PlayTest::addEnemy(MapLayer layer, const Vec2& position, bool wearCoonhat)
{
    Enemy* const enemy = Enemy::create(MAP_LEVEL, MAP_STAGE, layer, 0, wearCoonhat);
    if (enemy == nullptr) return nullptr;
    enemy->setPosition(position);
    enemy->setTag(GamePlayScene::TAG_ENEMY);
    scene->getPlayLayer()->addChild(enemy, 0);
    return enemy;
}

Orb* PlayTest::addOrb(const Vec2& position)
{
    Orb* const orb = Orb::create(MAP_LEVEL, MAP_STAGE, ORB, 0, false);
    orb->setPosition(position);
    orb->setTag(GamePlayScene::TAG_ORB);
    // Orbs go in at z 3, above the platforms, enemies and pickups at z 0.
    scene->getPlayLayer()->addChild(orb, 3);
    return orb;
}

PowerUp* PlayTest::addPowerUp(PowerUp::TYPE type, const Vec2& position)
{
    PowerUp* const pickup = PowerUp::create(type);
    if (pickup == nullptr) return nullptr;
    pickup->setPosition(position);
    pickup->setTag(GamePlayScene::TAG_POWERUP);
    scene->getPlayLayer()->addChild(pickup, 0);
    return pickup;
}

engine::Node* PlayTest::addGround(float y)
{
    engine::Node* const ground = engine::Node::create();
    engine::PhysicsBody* const body = engine::PhysicsBody::createEdgeSegment({0.0f, 0.0f}, {W, 0.0f});
    // The ground is a single edge as wide as the screen. Not being dynamic, it stays at its height
    // under gravity and when the bot lands on it.
    body->setDynamic(false);
    // All bits are set so that touching the ground is reported as a contact whatever category the
    // other body has.
    body->setContactTestBitmask(engine::PhysicsBody::ALL_BITS);
    ground->setPhysicsBody(body);
    ground->setPosition(0.0f, y);
    // The ground belongs to the scene itself, not to the play layer that holds the other objects.
    scene->addChild(ground, 0, GamePlayScene::TAG_GROUND);
    return ground;
}

void PlayTest::placeBot(float x, float bottomY, const Vec2& velocity)
{
    // Moves the bot by the gap between the wanted and the present bottom of its body. At y 500
    // with its bottom at 440, a bottomY of 250 gives 310, and the bottom then lies at 250.
    bot->setPosition(x, bottomY - bodyBottom(*bot) + bot->getPositionY());
    botBody->setVelocity(velocity);
}

float PlayTest::bodyBottom(const engine::Node& node)
{
    float low = 0.0f;
    float high = 0.0f;
    outlineRange(node, low, high);
    // A node's position is that of its anchor point. Taking the anchor off gives the lower edge of
    // the box, from which the outline is measured. The result is in the parent's coordinates.
    return node.getPositionY() - node.getAnchorPointInPoints().y + low;
}

float PlayTest::bodyTop(const engine::Node& node)
{
    float low = 0.0f;
    float high = 0.0f;
    outlineRange(node, low, high);
    return node.getPositionY() - node.getAnchorPointInPoints().y + high;
}

std::string PlayTest::botAnimation() const
{
    const engine::SkeletonNode* const spine = bot->getSpine();
    // An empty name stands both for a bot without a skeleton and for a skeleton with nothing on
    // track 0.
    if (spine == nullptr) return "";
    const std::shared_ptr<engine::TrackEntry> entry = spine->getCurrent(0);
    return entry ? entry->getAnimationName() : "";
}

std::vector<std::string> PlayTest::soundsStarted()
{
    std::vector<std::string> files;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEventLog()) {
        // Files come out in the order they were started, and a sound started twice is listed
        // twice, so tests can check order and number.
        if (event.type == engine::AudioEvent::Type::STARTED) files.push_back(event.file);
    }
    return files;
}

bool PlayTest::soundStarted(const std::string& file)
{
    const std::vector<std::string> files = soundsStarted();
    return std::find(files.begin(), files.end(), "sounds/" + file) != files.end();
}

bool PlayTest::tracked(const std::string& event) const
{
    // The whole recorded line has to match, so a call that carries more text after the event's
    // name is not found by the name alone.
    return std::find(host.calls.begin(), host.calls.end(), "trackEvent " + event) != host.calls.end();
}
