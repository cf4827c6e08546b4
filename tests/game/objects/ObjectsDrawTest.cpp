/*
 * Builds one stage holding platforms, enemies and orbs, adds power-ups and a bot that need no
 * layer, and runs half a second so that everything is in place. The running scene is then drawn
 * offscreen, and pixels at object centres are compared with the sky colour. Afterwards three
 * objects are put into their struck states and a second picture is drawn, checked only for having
 * been made.
 */
#include "ObjectTest.h"

#include "game/app/KvoGame.h"
#include "game/objects/Bot.h"
#include "game/objects/Enemy.h"
#include "game/objects/Orb.h"
#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"

#include "engine/render/Image.h"
#include "engine/scene/ColorLayer.h"

#include "support/ScreenDrawing.h"

#include <string>
#include <vector>

using namespace objects_test;

namespace {

// Used both to paint the backdrop and to judge pixels, so the two cannot drift apart.
constexpr engine::Color4B SKY{40, 60, 110, 255};

std::vector<Property> layerOf(const std::string& kind, const std::string& texture, const std::string& subType)
{
    return {text("Type", kind), text("Texture", texture), text("Sub Type", subType), real("Velocity", 290.0)};
}

} // namespace

// Every kind of object drawn over a plain sky, at half the design size, written to
// <build>/screenshots/objects.png to be looked at.
TEST_F(ObjectTest, ObjectsDrawWhereTheyStand)
{
    testsupport::ScreenDrawing drawing;
    ASSERT_TRUE(drawing.open(400, 710, {800.0f, SCREEN_HEIGHT}));

    // The place in this list is the layer number passed to create below: 0 to 4 are platforms, 5
    // and 6 enemies, and 7 holds three orbs. Reordering the list breaks those numbers.
    writeStage({
        {layerOf("platform", "platform-static-large.png", "static"), {{40.0f, 150.0f}}},
        {layerOf("platform", "platform-breaking-medium.png", "breaking"), {{480.0f, 150.0f}}},
        {layerOf("platform", "platform-spiky-medium.png", "spiky"), {{60.0f, 420.0f}}},
        {layerOf("platform", "platform-jumpy.png", "jumpy"), {{480.0f, 420.0f}}},
        {layerOf("platform", "platform-moving-small.png", "moving"), {{300.0f, 700.0f}}},
        {layerOf("enemy", "enemy_winged.png", "flying_up_down"), {{80.0f, 900.0f}}},
        {layerOf("enemy", "enemy_spiral.png", "flying_up_down"), {{560.0f, 900.0f}}},
        {{text("Type", "orb")}, {{300.0f, 1100.0f}, {360.0f, 1100.0f}, {420.0f, 1100.0f}}},
    });
    scene->addChild(engine::ColorLayer::create(SKY), -10);
    // Filled in layer order, so platforms[1] is the breaking one and platforms[3] the jumpy one.
    std::vector<Platform*> platforms;
    for (int layer = 0; layer < 5; ++layer) {
        platforms.push_back(Platform::create(1, 1, layer, 0));
        ASSERT_NE(platforms.back(), nullptr);
        scene->addChild(platforms.back());
    }
    Enemy* const winged = Enemy::create(1, 1, 5, 0, true);
    Enemy* const spiral = Enemy::create(1, 1, 6, 0, false);
    ASSERT_TRUE(winged && spiral);
    scene->addChild(winged);
    scene->addChild(spiral);
    for (int object = 0; object < 3; ++object) scene->addChild(Orb::create(1, 1, 7, object, false), 3);
    const PowerUp::TYPE kinds[] = {PowerUp::WING, PowerUp::HORN, PowerUp::ORB_MAGNET};
    for (int i = 0; i < 3; ++i) {
        PowerUp* const pickup = PowerUp::create(kinds[i]);
        pickup->setPosition(180.0f + 220.0f * static_cast<float>(i), 1300.0f);
        scene->addChild(pickup);
        pickup->setAnimation(0, "animation", true);
    }
    install.game().setEquipedItemName("tophat");
    Bot* const bot = Bot::create();
    bot->setPosition(200.0f, 260.0f + 74.0f);
    scene->addChild(bot, 2);
    // With gravity on, the bot would fall while the frames run instead of staying at height 334.
    bot->getPhysicsBody()->setGravityEnabled(false);
    bot->setAnimation(0, "idle", true);
    platforms[3]->showJumpyAnimation();
    runSeconds(0.5);

    const engine::Image frame = drawing.drawRunningScene("screenshots/objects.png");
    ASSERT_GT(frame.width, 0);

    // Something of each object covers the sky at its centre.
    const auto covered = [&frame](const engine::Vec2& point) {
        const engine::Color4B pixel = testsupport::pixelAt(frame, point);
        return pixel.r != SKY.r || pixel.g != SKY.g || pixel.b != SKY.b;
    };
    for (const Platform* platform : platforms) {
        // A platform's position is its lower-left corner, so half its size is added to reach the
        // centre. The enemies and the bot are sampled at their position as it is.
        EXPECT_TRUE(covered(platform->getBoundingBox().origin + engine::Vec2{platform->getContentSize().width / 2.0f, platform->getContentSize().height / 2.0f}))
            << platform->getType();
    }
    EXPECT_TRUE(covered(winged->getPosition()));
    EXPECT_TRUE(covered(spiral->getPosition()));
    EXPECT_TRUE(covered(bot->getPosition()));
    // The counter-check: no object stands in this corner, so it must still show plain sky. Without
    // it, a wrong backdrop would make every other check pass.
    EXPECT_FALSE(covered({780.0f, 20.0f}));

    // Mid-crumble, mid-death and struck.
    platforms[1]->showSinkOrBreakAnimation(0.15f);
    // This layer is a breaking one, so the call makes it crumble rather than dip.
    spiral->showDeathAnimation();
    bot->showEnemyHitAnimation();
    runSeconds(0.3);
    EXPECT_GT(drawing.drawRunningScene("screenshots/objects-struck.png").width, 0);
}
