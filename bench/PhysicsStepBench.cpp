// Cost of one game step of the physics world: the bot (one dynamic polygon) climbing through four
// levels of static platform edges, enemies, orbs and pickups (400 shapes over 800 x 6400 points),
// all children of the play layer.
#include "engine/events/EventDispatcher.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Multiplies the frame time handed to the world: a step covers 4.2 / 60 = 0.07 s of simulated
// time.
constexpr float PHYSICS_SPEED = 4.2f;
constexpr float LEVEL_HEIGHT = 1600.0f;
constexpr int LEVELS = 4;
constexpr int SHAPES = 400;

// Every body here has category 1 and collides only with category 2, which none has, so nothing is
// pushed apart. The contact test mask accepts all categories, so overlaps still count as contacts.
void useObjectBitmasks(PhysicsBody* body)
{
    body->setCategoryBitmask(1);
    body->setCollisionBitmask(2);
    body->setContactTestBitmask(PhysicsBody::ALL_BITS);
}

Node* addObject(Node* parent, const Size& size, const Vec2& position, PhysicsBody* body)
{
    Node* const node = Node::create();
    node->setContentSize(size);
    node->setPosition(position);
    node->setPhysicsBody(body);
    parent->addChild(node);
    return node;
}

// Half the shapes are platform edges, the rest orbs, enemies and pickups.
void addLevelObjects(Node* playLayer)
{
    // The fixed seed repeats the same layout for every benchmark, which keeps the scrolling and
    // still figures comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(60.0f, 740.0f);
    const float height = LEVEL_HEIGHT * LEVELS;
    for (int i = 0; i < SHAPES; ++i) {
        // Shapes are spread evenly upwards, 6400 / 400 = 16 points apart, the last at 6384.
        const float y = height * static_cast<float>(i) / SHAPES;
        const Vec2 place{across(random), y};
        PhysicsBody* body = nullptr;
        Size size;
        // Each eight shapes hold four edges, three small circles and one larger shape, which
        // alternates between circle (i = 3) and box (i = 11). In all that makes 200 edges, 150
        // small circles, 25 large circles and 25 boxes.
        switch (i % 8) {
        case 0: case 2: case 4: case 6:
            size = {200, 40};
            // The last argument is minus half the node's size, as for the circles and the box:
            // {200, 40} gives {-100, -20}. Change the two together.
            body = PhysicsBody::createEdgeSegment({200, 30}, {0, 30}, {}, 1.0f, {-100, -20});
            break;
        case 1: case 5: case 7:
            size = {21, 21};
            body = PhysicsBody::createCircle(10.5f, {}, {-10.5f, -10.5f});
            break;
        case 3:
            if (i % 16 == 3) {
                size = {86, 86};
                body = PhysicsBody::createCircle(43.0f, {}, {-43.0f, -43.0f});
            } else {
                size = {63, 63};
                body = PhysicsBody::createBox(size, {}, {-31.5f, -31.5f});
            }
            break;
        }
        body->setDynamic(false);
        useObjectBitmasks(body);
        addObject(playLayer, size, place, body);
    }
}

struct PlayScene {
    Scene* scene;
    PhysicsWorld* world;
    Layer* playLayer;
    Node* bot;
};

PlayScene buildPlayScene()
{
    Director& director = Director::getInstance();
    director.reset();
    Scene* const scene = Scene::createWithPhysics();
    director.runWithScene(scene);
    director.runFrame(FRAME);
    PhysicsWorld* const world = scene->getPhysicsWorld();
    // From here on the world is meant to advance only through the explicit step in the timed loop,
    // not with the director's frames.
    world->setAutoStep(false);

    ContactListener* const listener = ContactListener::create();
    listener->onContactBegin = [](PhysicsContact&) { return false; };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);

    Layer* const playLayer = Layer::create();
    scene->addChild(playLayer, 4);
    addLevelObjects(playLayer);

    std::vector<Vec2> outline;
    for (const Vec2& p : std::vector<Vec2>{{0.1f, 0.0f}, {0.9f, 0.0f}, {1.0f, 0.3f}, {1.0f, 1.0f},
                                           {0.8f, 1.19f}, {0.2f, 1.19f}, {0.0f, 1.0f}, {0.0f, 0.3f}}) {
        // The outline is in units of the bot's width, 124, for both axes. Its height of 1.19 units
        // is about 148 points, so x runs from -124 to 0 and y from -148 to about -0.4.
        outline.push_back({p.x * 124.0f - 124.0f, p.y * 124.0f - 148.0f});
    }
    PhysicsBody* const botBody = PhysicsBody::createPolygon(outline);
    useObjectBitmasks(botBody);
    Node* const bot = addObject(playLayer, {124, 148}, {400, 100}, botBody);
    // Runs one frame with the complete scene, so that whatever the first frame sets up stays out
    // of the timings.
    director.runFrame(FRAME);
    return {scene, world, playLayer, bot};
}

// The bot climbs 7 points a step; with `scrolling` the camera follows, moving the play layer (and
// with it every static body) each step.
void stepWhileClimbing(benchmark::State& state, bool scrolling)
{
    const PlayScene play = buildPlayScene();
    float climb = 0.0f;
    for (auto _ : state) {
        // Starts again from the bottom once the climb has passed 6400 - 300 = 6100: it goes 6097,
        // 6104, then 0.
        climb = climb > LEVEL_HEIGHT * LEVELS - 300.0f ? 0.0f : climb + 7.0f;
        play.bot->setPosition(400, 100 + climb);
        // Position and velocity are both set anew each step, so the path is the same whatever the
        // previous step did to the body.
        play.bot->getPhysicsBody()->setVelocity({0, 300});
        // Cancels the climb: at climb 700 the bot is at 800 in the layer and the layer at -700, so
        // the bot stays at 100 in the scene while the level moves past it.
        if (scrolling) play.playLayer->setPositionY(-climb);
        play.world->step(FRAME * PHYSICS_SPEED);
    }
    // Ends the scene that the pointers in play refer to, so nothing may use them after this.
    Director::getInstance().reset();
}

void BM_PhysicsStepScrolling(benchmark::State& state) { stepWhileClimbing(state, true); }
void BM_PhysicsStepStill(benchmark::State& state) { stepWhileClimbing(state, false); }

BENCHMARK(BM_PhysicsStepScrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepStill)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
