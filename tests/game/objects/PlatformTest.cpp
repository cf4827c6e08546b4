/*
 * Checks platforms from their layer's properties through to their behaviour: type and size, the
 * body along the top edge, crumbling, bouncing, springing and sliding. Each test writes a stage,
 * creates platforms from it by layer and object number, adds them to the scene and runs frames at
 * 60 a second. Sliding is compared with a path worked out as a function of time, and bounces with
 * the exact resting height. Slides begin when a platform enters the scene, so some tests also
 * change what surrounds that moment.
 */
#include "ObjectTest.h"

#include "game/data/StageHelper.h"
#include "game/objects/Bot.h"
#include "game/objects/Platform.h"

#include "engine/events/EventDispatcher.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/TrackEntry.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace objects_test;

namespace {

// Velocity must stay at index 3, since a test below replaces it by that index. Extra properties go
// after the four fixed ones.
std::vector<Property> platformLayer(const std::string& texture, const std::string& subType, std::vector<Property> more = {})
{
    std::vector<Property> properties{text("Type", "platform"), text("Texture", texture), text("Sub Type", subType),
                                      real("Velocity", 290.0)};
    properties.insert(properties.end(), more.begin(), more.end());
    return properties;
}

class PlatformTest : public ObjectTest {
protected:
    // The stage must be written first. The scene holds the platform, so the returned pointer is
    // good only while it stays there, unless the caller retains it.
    Platform* addPlatform(int layer = 0, int object = 0)
    {
        Platform* const platform = Platform::create(1, 1, layer, object);
        EXPECT_NE(platform, nullptr);
        if (platform) scene->addChild(platform);
        return platform;
    }

    // A moving platform of the given direction and speed with its lower-left corner at `corner`.
    Platform* addMovingPlatform(const std::string& direction, double speed, const engine::Vec2& corner,
                                std::vector<Property> more = {})
    {
        // The list was passed by value, so the caller's own is left alone.
        more.push_back(text("Direction", direction));
        more.push_back(real("Speed", speed));
        // Replaces the whole stage, so the new platform is always object 0 of layer 0, and
        // platforms made earlier stay in the scene.
        writeStage(platformLayer("platform-moving-medium.png", "moving", more), corner);
        return addPlatform();
    }

    // Runs frames and checks the platform's x against the expected path at every frame. An action
    // takes its first step, at its time 0, in the frame after it was started.
    static void followPath(const Platform& platform, double seconds, const std::function<double(double)>& expectedX)
    {
        // Rounded, because a product such as seconds * 60 may land just under a whole number and
        // lose a frame when cut off.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int frame = 1; frame <= frames; ++frame) {
            runFrames(1);
            // Frame 1 is compared with time 0 and frame 31 with 0.5 s. At 900 points a second one
            // frame is 15 points, so a tolerance of 0.05 catches a slide that starts a frame early
            // or late.
            ASSERT_NEAR(platform.getPositionX(), expectedX((frame - 1) / 60.0), 0.05) << "at frame " << frame;
        }
    }

    // Crumbs and springs are added as skeleton children, so this count tells how many such effects
    // the platform holds.
    static int countSkeletons(const engine::Node& node)
    {
        int count = 0;
        for (const engine::Node* child : node.getChildren()) count += dynamic_cast<const engine::SkeletonNode*>(child) ? 1 : 0;
        return count;
    }
};

// A triangle wave between 0 and `span`, starting at 0 upwards, at 900 points a second.
double swingAt(double t, double span)
{
    // With a span of 500 and t = 0.8, 720 points are travelled out of a round trip of 1000. That
    // is past the far end, so the result is 1000 - 720 = 280.
    const double travelled = std::fmod(t * 900.0, 2.0 * span);
    return travelled <= span ? travelled : 2.0 * span - travelled;
}

} // namespace

// The table gives one row to each type. The jumpy picture names no size, which reads as NO_SIZE.
TEST_F(PlatformTest, LayerPropertiesGiveTypeSizeAndBounce)
{
    const struct {
        const char* texture;
        const char* subType;
        int type;
        int size;
    } cases[] = {
        {"platform-static-small.png", "static", Platform::STATIC, Platform::SMALL},
        {"platform-breaking-medium.png", "breaking", Platform::BREAKING, Platform::MEDIUM},
        {"platform-spiky-large.png", "spiky", Platform::SPIKY, Platform::LARGE},
        {"platform-jumpy.png", "jumpy", Platform::JUMPY, Platform::NO_SIZE},
        {"platform-moving-medium.png", "moving", Platform::MOVING, Platform::MEDIUM},
    };
    std::vector<MapLayer> layers;
    for (const auto& c : cases) layers.push_back({platformLayer(c.texture, c.subType), {{120.0f, 333.25f}}});
    // Velocity declared as an integer still reads.
    layers[0].properties[3] = integer("Velocity", 290);
    // Differs from the 290 that platformLayer gives, so the value checked must have come from the
    // layer.
    for (std::size_t i = 1; i < layers.size(); ++i) layers[i].properties[3] = real("Velocity", 520.5);
    writeStage(layers);
    for (int layer = 0; layer < static_cast<int>(std::size(cases)); ++layer) {
        const auto& c = cases[layer];
        Platform* const platform = Platform::create(1, 1, layer, 0);
        ASSERT_NE(platform, nullptr) << c.texture;
        EXPECT_EQ(platform->getType(), c.type) << c.texture;
        EXPECT_EQ(platform->getSize(), c.size) << c.texture;
        EXPECT_FLOAT_EQ(platform->getHitVelocity(), layer == 0 ? 290.0f : 520.5f) << c.texture;
        EXPECT_EQ(platform->getRewardOrbs(), 0);
        EXPECT_EQ(platform->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
        // 333.25 is exact in single precision, so a plain comparison will do.
        EXPECT_EQ(platform->getPosition(), engine::Vec2(120.0f, 333.25f));
        EXPECT_FLOAT_EQ(platform->getPosY(), 333.25f);
        EXPECT_EQ(platform->getContentSize(), engine::SpriteFrameCache::getInstance().getSpriteFrameByName(c.texture)->getOriginalSize());
    }
}

// Not the order within the name but a fixed preference decides: "large-small.png" is SMALL
// although large comes first, and medium wins over large.
TEST_F(PlatformTest, SizeCodeIsTheFirstSizeNamedInTheTexture)
{
    const struct {
        const char* texture;
        int size;
    } cases[] = {{"a-medium.png", Platform::MEDIUM}, {"small-large.png", Platform::SMALL}, {"large-small.png", Platform::SMALL},
                 {"large.png", Platform::LARGE},     {"medium-large", Platform::MEDIUM},   {"jumpy.png", Platform::NO_SIZE},
                 {"", Platform::NO_SIZE}};
    for (const auto& c : cases) EXPECT_EQ(Platform::getSizeOfTexture(c.texture), c.size) << c.texture;
}

TEST_F(PlatformTest, BrokenLayersMakeNoPlatform)
{
    // A picture whose outline lacks the top edge.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The new name shares a good picture, so the outline is the only thing wrong with that layer.
    frames.addSpriteFrame(frames.getSpriteFrameByName("platform-static-small.png"), "platform-short-small.png");
    // Only three points: the body's edge runs from the third point to the fourth, which is missing
    // here.
    addOutlines(R"("platform-short-small.png": [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 0.2}])");
    // In order: a picture that is not registered, an unknown sub type, no sub type at all, the
    // outline cut short, and a texture that is a number instead of text.
    writeStage({
        {platformLayer("no-such-picture.png", "static"), {{0, 0}}},
        {platformLayer("platform-static-small.png", "slippery"), {{0, 0}}},
        {{text("Texture", "platform-static-small.png")}, {{0, 0}}},
        {platformLayer("platform-short-small.png", "static"), {{0, 0}}},
        {{integer("Texture", 7), text("Sub Type", "static")}, {{0, 0}}},
    });
    for (int layer = 0; layer < 5; ++layer) EXPECT_EQ(Platform::create(1, 1, layer, 0), nullptr) << layer;
    // An object or layer beyond the map still makes no crash.
    EXPECT_EQ(Platform::create(1, 1, 9, 4), nullptr);
}

TEST_F(PlatformTest, BodyIsTheStaticTopEdgeOfTheOutline)
{
    writeStage(platformLayer("platform-static-medium.png", "static"), {250.0f, 400.0f});
    Platform* const platform = addPlatform();
    const engine::Size box = platform->getContentSize();
    const std::vector<engine::Vec2> outline = StageHelper::getInstance()->getPolygonOfTexture("platform-static-medium.png");
    engine::PhysicsBody* const body = platform->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isDynamic());
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_EQ(body->getCategoryBitmask(), 1);
    EXPECT_EQ(body->getCollisionBitmask(), 2);
    EXPECT_EQ(body->getContactTestBitmask(), -1);
    // Half the box is taken off so that the body's origin falls on the lower-left corner instead
    // of the centre.
    EXPECT_EQ(body->getPositionOffset(), engine::Vec2(-box.width / 2.0f, -box.height / 2.0f));
    ASSERT_EQ(body->getShapes().size(), 1u);
    const engine::PhysicsShape& edge = *body->getShapes().at(0);
    EXPECT_EQ(edge.getType(), engine::PhysicsShape::Type::EDGE_SEGMENT);
    EXPECT_FLOAT_EQ(edge.getRadius(), 0.5f);
    ASSERT_EQ(edge.getPoints().size(), 2u);
    // Outline points are fractions of the width in both directions, so y is scaled by the width
    // too. On a box 200 wide, (1, 0.2) becomes (200, 40). Scaling y by the height would put the
    // edge in the wrong place.
    EXPECT_EQ(edge.getPoints()[0], outline[2] * box.width);
    EXPECT_EQ(edge.getPoints()[1], outline[3] * box.width);
    // The body's origin is the platform's lower-left corner, where the outline was measured.
    runFrames(1);
    EXPECT_NEAR(body->getPosition().x, 250.0f, 1e-3f);
    EXPECT_NEAR(body->getPosition().y, 400.0f, 1e-3f);
}

TEST_F(PlatformTest, CrumbledPlatformReportsNoMoreContacts)
{
    writeStage(platformLayer("platform-breaking-large.png", "breaking"), {250.0f, 400.0f});
    Platform* const platform = addPlatform();
    int contacts = 0;
    engine::ContactListener* const listener = engine::ContactListener::create();
    // The platform may be either of the two shapes of a contact, so both are looked at.
    listener->onContactBegin = [&contacts, platform](engine::PhysicsContact& contact) {
        if (contact.getShapeA()->getBody()->getNode() == platform || contact.getShapeB()->getBody()->getNode() == platform) ++contacts;
        return false;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    // The bot falls onto the platform's top and through it: bodies of objects never collide.
    const auto dropBot = [this, platform]() {
        Bot* const bot = Bot::create();
        bot->setPosition(platform->getPositionX() + 100.0f, 600.0f);
        scene->addChild(bot);
        // Even at this speed alone, 1.5 s carry the bot 600 points down, well past the platform at
        // 400.
        bot->getPhysicsBody()->setVelocity({0.0f, -400.0f});
        runSeconds(1.5);
        EXPECT_LT(bot->getPositionY(), 300.0f);
        // Taken out so that the next drop has a single bot to count.
        bot->removeFromParent();
    };
    dropBot();
    // Passing right through counts as one contact. This also proves that the drop does hit the
    // platform, without which the zero further down would mean nothing.
    EXPECT_EQ(contacts, 1);

    platform->showSinkOrBreakAnimation(0.15f);
    // The body leaves the world at once, while the platform itself stays in the scene, unseen, as
    // the parent of its crumbs.
    EXPECT_TRUE(platform->getPhysicsBody()->isRemovedFromWorld());
    EXPECT_EQ(platform->getPhysicsBody()->getWorld(), nullptr);
    EXPECT_EQ(platform->getOpacity(), 0);
    EXPECT_EQ(platform->getParent(), scene);
    ASSERT_EQ(countSkeletons(*platform), 1);
    // Starts the count afresh for the second drop.
    contacts = 0;
    dropBot();
    EXPECT_EQ(contacts, 0);
    // Crumbling again changes nothing.
    platform->showBreakingAnimation();
    EXPECT_EQ(countSkeletons(*platform), 1);
}

// Calls the crumbling directly instead of through showSinkOrBreakAnimation, once for each size.
TEST_F(PlatformTest, CrumblingPlaysTheSkeletonOfItsSize)
{
    const char* const textures[] = {"platform-breaking-small.png", "platform-breaking-medium.png", "platform-breaking-large.png"};
    std::vector<MapLayer> layers;
    for (const char* texture : textures) layers.push_back({platformLayer(texture, "breaking"), {{100.0f, 200.0f}}});
    writeStage(layers);
    for (int layer = 0; layer < 3; ++layer) {
        Platform* const platform = addPlatform(layer);
        platform->showBreakingAnimation();
        // The crumbs must be the only child, as the next line takes the first one.
        ASSERT_EQ(platform->getChildrenCount(), 1u);
        auto* const crumbs = dynamic_cast<engine::SkeletonNode*>(platform->getChildren()[0]);
        ASSERT_NE(crumbs, nullptr);
        // Children are placed from the platform's lower-left corner, so half the size puts the
        // crumbs in its middle.
        EXPECT_FLOAT_EQ(crumbs->getPositionX(), platform->getContentSize().width / 2.0f);
        EXPECT_FLOAT_EQ(crumbs->getPositionY(), platform->getContentSize().height / 2.0f);
        ASSERT_NE(crumbs->getCurrent(0), nullptr);
        EXPECT_EQ(crumbs->getCurrent(0)->getAnimationName(), "breaking");
        // Played once; a loop would have the platform break over and over.
        EXPECT_FALSE(crumbs->getCurrent(0)->isLoop());
    }
}

TEST_F(PlatformTest, BounceDipsAndReturnsExactlyToItsHeight)
{
    // Heights whose dip and return do not cancel in single precision.
    const float heights[] = {333.3f, 1234.567f, 1027.1f, 4093.77f};
    for (const float y : heights) {
        writeStage(platformLayer("platform-static-medium.png", "static"), {200.0f, y});
        Platform* const platform = addPlatform();
        const float h = platform->getContentSize().height;
        // The height the platform itself keeps as its resting place, against which the returns are
        // compared.
        const float rest = platform->getPosY();
        ASSERT_NEAR(rest, y, 1e-3f);
        platform->showSinkOrBreakAnimation(0.15f);
        float lowest = rest;
        // 0.15 s are 9 frames and the first step is at time 0, so 12 frames cover the whole
        // bounce.
        for (int frame = 0; frame < 12; ++frame) {
            runFrames(1);
            lowest = std::min(lowest, platform->getPositionY());
        }
        // Here 0.15 is a share of the platform's height, not the duration passed above. With a
        // height of 40 the dip must go more than 6 points down.
        EXPECT_LT(lowest, rest - 0.15f * h) << y;
        // Compared without tolerance, because a small error in each bounce would add up and let
        // the platform wander from its height.
        EXPECT_EQ(platform->getPositionY(), rest) << y;
        // A second bounce in the middle of a dip also ends where the platform rests.
        platform->showSinkOrBreakAnimation(0.15f);
        // Three frames in, the platform is below its rest. A bounce that took the current height
        // as its rest would end too low.
        runFrames(3);
        platform->showSinkOrBreakAnimation(0.15f);
        runFrames(12);
        EXPECT_EQ(platform->getPositionY(), rest) << y;
        EXPECT_EQ(platform->getPositionX(), 200.0f);
    }
}

TEST_F(PlatformTest, BadDurationsStillReturnTheBounce)
{
    writeStage(platformLayer("platform-static-small.png", "static"), {200.0f, 700.3f});
    Platform* const platform = addPlatform();
    // Zero and negative times leave nothing to animate, an infinite one would never end, and NaN
    // fails every ordered comparison, so a test such as duration <= 0 does not catch it. The one
    // platform is used throughout, so a shift left by one value would show in the next.
    for (const float duration : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        platform->showSinkOrBreakAnimation(duration);
        runFrames(2);
        EXPECT_EQ(platform->getPositionY(), 700.3f) << duration;
    }
}

// The spring shows first and the dip follows after a delay, so the heights are checked before,
// during and after the dip.
TEST_F(PlatformTest, JumpyPlatformSpringsThenSinks)
{
    writeStage(platformLayer("platform-jumpy.png", "jumpy"), {200.0f, 800.7f});
    Platform* const platform = addPlatform();
    platform->showSinkOrBreakAnimation(0.15f);
    runFrames(1);
    ASSERT_EQ(countSkeletons(*platform), 1);
    auto* const spring = dynamic_cast<engine::SkeletonNode*>(platform->getChildren()[0]);
    EXPECT_EQ(spring->getCurrent(0)->getAnimationName(), "animation");
    // The dip waits 0.1 s for the spring.
    runFrames(4);
    EXPECT_EQ(platform->getPositionY(), 800.7f);
    // Eight frames in all put the actions at 7/60 s, about 0.117, just past the wait. After ten
    // more they are at about 0.283 s, past the 0.25 s that wait and dip take together.
    runFrames(3);
    EXPECT_LT(platform->getPositionY(), 800.7f);
    runFrames(10);
    EXPECT_EQ(platform->getPositionY(), 800.7f);
    platform->showJumpyAnimation();
    // Unlike crumbling, springing may be repeated: each call adds its own skeleton, and the first
    // one is still there.
    EXPECT_EQ(countSkeletons(*platform), 2);
}

TEST_F(PlatformTest, SpikyPlatformDoesNotSpring)
{
    writeStage(platformLayer("platform-spiky-small.png", "spiky"), {200.0f, 800.0f});
    Platform* const platform = addPlatform();
    platform->showSinkOrBreakAnimation(0.15f);
    // A third of a second, long enough for a dip of 0.15 s to have ended.
    runFrames(20);
    EXPECT_EQ(countSkeletons(*platform), 0);
    EXPECT_EQ(platform->getPositionY(), 800.0f);
}

TEST_F(PlatformTest, LeftRightSlidesToTheLeftEdgeThenSwings)
{
    Platform* const platform = addMovingPlatform("left-right", 100.0, {300.0f, 900.0f});
    // Position is the left edge of the platform, so it can travel the screen's width less its own.
    const double span = 800.0 - platform->getContentSize().width;
    // 9 x Speed points a second: 300 points to the edge in a third of a second.
    followPath(*platform, 3.0, [span](double t) { return t <= 1.0 / 3.0 ? 300.0 - 900.0 * t : swingAt(t - 1.0 / 3.0, span); });
    EXPECT_EQ(platform->getPositionY(), 900.0f);
}

TEST_F(PlatformTest, LeftRightAtTheEdgeSwingsAtOnce)
{
    Platform* const platform = addMovingPlatform("left-right", 50.0, {0.0f, 900.0f});
    const double span = 800.0 - platform->getContentSize().width;
    // A speed of 50 gives 450 points a second, half of what swingAt assumes, hence half the time.
    // Starting at the left edge, there is no first slide to reach it.
    followPath(*platform, 2.0, [span](double t) { return swingAt(t / 2.0, span); });
}

TEST_F(PlatformTest, EndToEndPassesWaitAndRestartAtTheirHeight)
{
    Platform* const platform =
        addMovingPlatform("right-end", 50.0, {300.0f, 900.0f}, {real("Start Delay", 0.5), real("Delay", 0.25)});
    const double w = platform->getContentSize().width;
    // The x it was placed at is not used: the platform starts just outside the left edge, and only
    // the height is kept.
    EXPECT_EQ(platform->getPositionX(), -static_cast<float>(w));
    // Each pass: wait 0.25 s, then 800 + w points at 450 points a second.
    const double pass = (800.0 + w) / 450.0;
    // The start delay comes once and the other delay before each pass, so the first movement is at
    // 0.75 s.
    const auto expected = [w, pass](double t) {
        if (t < 0.5) return -w;
        const double cycle = std::fmod(t - 0.5, 0.25 + pass);
        return cycle < 0.25 ? -w : -w + 450.0 * (cycle - 0.25);
    };
    // Moved out of height in the middle of a pass, the next pass starts at the height placed at.
    followPath(*platform, 2.0, expected);
    platform->setPositionY(950.0f);
    // followPath counts from 0 again, so the 2 s already run are added to stay on the same path.
    followPath(*platform, 4.0, [&expected](double t) { return expected(t + 2.0); });
    // Back at 900 rather than 950, which shows that a new pass sets the height again and does not
    // just the x.
    EXPECT_EQ(platform->getPositionY(), 900.0f);

    // With neither delay given, it sets off from the right edge at once. One second covers 885
    // points, which is still within the first pass.
    Platform* const leftwards = addMovingPlatform("left-end", 100.0, {300.0f, 900.0f});
    EXPECT_EQ(leftwards->getPositionX(), 800.0f);
    followPath(*leftwards, 1.0, [](double t) { return 800.0 - 900.0 * t; });
}

TEST_F(PlatformTest, PlatformsWithoutATravelSpeedStayWherePlaced)
{
    // In order: zero speed, negative speed with negative delays, speed given as text, no speed,
    // and a direction that is not known.
    const std::vector<std::vector<Property>> layers{
        {text("Direction", "left-right"), real("Speed", 0.0)},
        {text("Direction", "right-end"), real("Speed", -40.0), real("Start Delay", -3.0), real("Delay", -1.0)},
        {text("Direction", "left-end"), text("Speed", "fast")},
        {text("Direction", "left-end")},
        {text("Direction", "up-down"), real("Speed", 100.0)},
    };
    for (const std::vector<Property>& more : layers) {
        writeStage(platformLayer("platform-moving-small.png", "moving", more), {300.0f, 900.0f});
        Platform* const platform = addPlatform();
        runSeconds(1.0);
        // For the end-to-end directions this also shows that the platform was not moved outside
        // the screen to wait for a pass that never comes.
        EXPECT_EQ(platform->getPosition(), engine::Vec2(300.0f, 900.0f)) << more[0].json;
    }
}

TEST_F(PlatformTest, EnteringTheSceneAgainKeepsOneSlide)
{
    Platform* const platform = addMovingPlatform("left-end", 100.0, {300.0f, 900.0f});
    runFrames(6);
    // Removal gives up the scene's hold on the platform, which would otherwise be destroyed before
    // it is added again.
    platform->retain();
    // Without cleanup the running slide is kept, so entering again could start a second one beside
    // it.
    platform->removeFromParentAndCleanup(false);
    scene->addChild(platform);
    platform->release();
    runFrames(1);
    const float x = platform->getPositionX();
    runFrames(6);
    // Six frames at 15 points each. Two slides at work together would not give this distance.
    EXPECT_NEAR(platform->getPositionX(), x - 90.0f, 1e-3f);
}

TEST_F(PlatformTest, MovingPlatformKeepsItsLayerWhenItEntersLater)
{
    writeStage(platformLayer("platform-moving-small.png", "moving", {text("Direction", "left-end"), real("Speed", 100.0)}));
    // Created while its own stage is held but not yet added, so the slide has not begun.
    Platform* const platform = Platform::create(1, 1, 0, 0);
    ASSERT_NE(platform, nullptr);
    // Another map is held by the time the platform enters the scene.
    assets.write("levels/atmosphere 1/stage2.json", R"({"width": 20, "height": 40, "tilewidth": 80, "tileheight": 80, "layers": []})");
    // The newly held stage has no layers, so direction and speed can only come from what the
    // platform kept when it was created.
    ASSERT_TRUE(StageHelper::getInstance()->loadStageJSON(1, 2));
    scene->addChild(platform);
    followPath(*platform, 0.5, [](double t) { return 800.0 - 900.0 * t; });
}
