/*
 * Puts bots into the running scene of the ObjectTest fixture and checks what they build and how
 * they react: the physics body made from the outline file, the skeleton skin taken from the
 * equipped item, and the trails and animations that play over time. The game's equipped item and
 * the loaded outlines are shared state read while a bot or its skeleton is being made, so a test
 * sets them first. Timed effects advance only when the test runs frames.
 */
#include "ObjectTest.h"

#include "game/app/KvoGame.h"
#include "game/objects/Bot.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <vector>

using namespace objects_test;

namespace {

class BotTest : public ObjectTest {
protected:
    Bot* addBot()
    {
        Bot* const bot = Bot::create();
        EXPECT_NE(bot, nullptr);
        bot->setPosition(400.0f, 700.0f);
        // Joining the running scene is what puts the body into the physics world and lets frames
        // advance the bot.
        scene->addChild(bot);
        return bot;
    }

    // Counting shows duplicates, which a lookup by name would hide behind the first match.
    static int countChildrenNamed(const Bot& bot, const std::string& name)
    {
        const std::vector<engine::Node*>& children = bot.getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [&name](const engine::Node* child) { return child->getName() == name; }));
    }

    static std::string currentAnimation(const Bot& bot)
    {
        const auto entry = bot.getSpine()->getCurrent(0);
        // An empty track gives an empty name, so a comparison fails with a readable message
        // instead of crashing on null.
        return entry ? entry->getAnimationName() : "";
    }
};

} // namespace

TEST_F(BotTest, BodyIsTheDynamicOutlineCentredOnTheOrigin)
{
    Bot* const bot = addBot();
    EXPECT_EQ(bot->getContentSize(), engine::Size(124.0f, 148.0f));
    EXPECT_TRUE(bot->isCascadeOpacityEnabled());
    engine::PhysicsBody* const body = bot->getPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_EQ(body->getWorld(), world);
    EXPECT_EQ(body->getCategoryBitmask(), 1);
    // Category 1 and collision mask 2 share no bit, and enemies carry the same masks, so by these
    // bits a bot and an enemy do not push each other apart. The contact mask of -1 has every bit
    // set.
    EXPECT_EQ(body->getCollisionBitmask(), 2);
    EXPECT_EQ(body->getContactTestBitmask(), -1);
    EXPECT_EQ(body->getPositionOffset(), engine::Vec2(0.0f, 0.0f));
    ASSERT_EQ(body->getShapes().size(), 1u);
    const engine::PhysicsShape& shape = *body->getShapes().at(0);
    EXPECT_EQ(shape.getType(), engine::PhysicsShape::Type::POLYGON);
    EXPECT_FLOAT_EQ(shape.getMaterial().density, 0.1f);
    EXPECT_FLOAT_EQ(shape.getMaterial().restitution, 0.5f);
    EXPECT_FLOAT_EQ(shape.getMaterial().friction, 0.5f);

    // The shipped outline spans the width and 1.19 widths upwards: around the bot's origin once
    // the body's origin, the middle of the box, is taken into account.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const engine::Vec2& point : shape.getPoints()) {
        // Adding half the size, 62 x 74, moves a point from the body's origin to the bot's: a raw
        // x of -124 becomes -62, the left edge, and a raw 0 becomes 62, the right edge.
        const engine::Vec2 inBot = point + engine::Vec2{62.0f, 74.0f};
        left = std::min(left, inBot.x);
        right = std::max(right, inBot.x);
        bottom = std::min(bottom, inBot.y);
        top = std::max(top, inBot.y);
    }
    EXPECT_FLOAT_EQ(left, -62.0f);
    EXPECT_FLOAT_EQ(right, 62.0f);
    EXPECT_FLOAT_EQ(bottom, -74.0f);
    // 1.19 x 124 is 147.56, and less 74 that is 73.56, just under the box's upper edge at 74.
    EXPECT_NEAR(top, 1.19f * 124.0f - 74.0f, 1e-3f);
}

TEST_F(BotTest, BodyFallsBackToItsBoxWithoutAnOutline)
{
    // Two points enclose no area, so no polygon can be made of them. The outline is replaced
    // before the bot exists because the body is built during creation.
    addOutlines(R"("bot": [{"x": 0, "y": 0}, {"x": 1, "y": 0}])");
    Bot* const bot = addBot();
    ASSERT_NE(bot->getPhysicsBody(), nullptr);
    const engine::PhysicsShape& shape = *bot->getPhysicsBody()->getShapes().at(0);
    EXPECT_EQ(shape.getType(), engine::PhysicsShape::Type::BOX);
    EXPECT_FLOAT_EQ(shape.getArea(), 124.0f * 148.0f);
}

TEST_F(BotTest, JumpingUpMeansRisingFasterThan61)
{
    Bot* const bot = addBot();
    const struct {
        float velocity;
        bool jumpingUp;
    } cases[] = {{62.0f, true}, {61.0f, false}, {61.01f, true}, {0.0f, false}, {-300.0f, false}, {400.0f, true}};
    for (const auto& c : cases) {
        // The sideways 35 must not count: with 61 upwards the overall speed is about 70, yet the
        // bot is not jumping up. The cases at 61 and 61.01 pin the limit as strictly greater.
        bot->getPhysicsBody()->setVelocity({35.0f, c.velocity});
        EXPECT_EQ(bot->isJumpingUp(), c.jumpingUp) << c.velocity;
    }
}

TEST_F(BotTest, SkeletonWearsTheEquippedAccessory)
{
    const struct {
        const char* equipped;
        const char* skin;
    } cases[] = {{"", "default"}, {"halo", "halo"}, {"coonhat", "coonhat"}, {"no-such-hat", "default"}};
    for (const auto& c : cases) {
        // The skin is chosen while the skeleton is made, so each case equips first and then
        // creates a new bot. A name without a skin of its own falls back to "default".
        install.game().setEquipedItemName(c.equipped);
        Bot* const bot = addBot();
        ASSERT_NE(bot->getSpine(), nullptr);
        EXPECT_EQ(bot->getSpine()->getSkinName(), c.skin) << c.equipped;
        EXPECT_EQ(bot->getSpine()->getPosition(), engine::Vec2(0.0f, 0.0f));
    }
}

TEST_F(BotTest, CreatingTheSkeletonAgainReplacesItWithTheCurrentSkin)
{
    Bot* const bot = addBot();
    bot->setAnimation(0, "orb powerup", false);
    install.game().setEquipedItemName("crown");
    // The crown was equipped after the bot was made, so only a rebuild can show it. The second
    // call checks that a rebuilt skeleton is replaced too, not joined by another.
    bot->createSpine(0.0f);
    bot->createSpine(0.0f);
    EXPECT_EQ(countChildrenNamed(*bot, "spine"), 1);
    EXPECT_EQ(bot->getSpine()->getSkinName(), "crown");
    // The new skeleton starts with an empty track; the animation set above went with the old one.
    EXPECT_EQ(bot->getSpine()->getCurrent(0), nullptr);
}

TEST_F(BotTest, LaunchEventCallsTheLaunchCallbackOnce)
{
    Bot* const bot = addBot();
    // Without a callback the event passes unnoticed.
    bot->setAnimation(0, "launch", false);
    runSeconds(3.0);

    std::vector<std::string> calls;
    bot->launchCallback = [&calls](const std::string& what) { calls.push_back(what); };
    bot->setAnimation(0, "launch", false);
    // Three seconds give the animation time to pass its event, and would show a second call if it
    // came.
    runSeconds(3.0);
    EXPECT_EQ(calls, std::vector<std::string>{"start-play"});
    // The callback is still set here, so a count that stays at one shows that jumping does not
    // fire it.
    bot->setAnimation(0, "jump", false);
    runSeconds(2.0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BotTest, ShowingTrailsReplacesTheTrailsShown)
{
    Bot* const bot = addBot();
    bot->showWingPowerupTrialPartcleEffect();
    bot->showWingPowerupTrialPartcleEffect();
    // The skeleton and one pair of trails; a second pair left behind would make five.
    EXPECT_EQ(bot->getChildrenCount(), 3u);
    EXPECT_EQ(countChildrenNamed(*bot, "wing-powerup-trail-left"), 1);
    EXPECT_EQ(countChildrenNamed(*bot, "wing-powerup-trail-right"), 1);
    const engine::Node* const left = bot->getChildByName("wing-powerup-trail-left");
    EXPECT_EQ(left->getLocalZOrder(), -1);
    // The trails sit 0.4 of the size from the centre: 0.4 x 124 is 49.6 sideways and 0.4 x 148 is
    // 59.2 down. The order of -1 draws them behind the bot.
    EXPECT_FLOAT_EQ(left->getPositionX(), -49.6f);
    EXPECT_FLOAT_EQ(left->getPositionY(), -59.2f);
    EXPECT_FLOAT_EQ(bot->getChildByName("wing-powerup-trail-right")->getPositionX(), 49.6f);

    bot->showJumpyTrialPartcleEffect();
    EXPECT_EQ(bot->getChildByName("wing-powerup-trail-left"), nullptr);
    EXPECT_EQ(bot->getChildByName("wing-powerup-trail-right"), nullptr);
    EXPECT_NE(bot->getChildByName("jumpy-platform-trail-left"), nullptr);
    EXPECT_NE(bot->getChildByName("jumpy-platform-trail-right"), nullptr);

    bot->stopRunningParticleEffects();
    // Only the skeleton is left.
    EXPECT_EQ(bot->getChildrenCount(), 1u);
}

TEST_F(BotTest, WingTrailsRunOnJumpyTrailsGoByThemselves)
{
    Bot* const bot = addBot();
    bot->showJumpyTrialPartcleEffect();
    runSeconds(3.0);
    EXPECT_EQ(bot->getChildByName("jumpy-platform-trail-left"), nullptr);
    EXPECT_EQ(bot->getChildByName("jumpy-platform-trail-right"), nullptr);

    bot->showWingPowerupTrialPartcleEffect();
    runSeconds(5.0);
    auto* const wing = dynamic_cast<engine::ParticleSystem*>(bot->getChildByName("wing-powerup-trail-left"));
    ASSERT_NE(wing, nullptr);
    // Being present is not enough: the trail must still be emitting, with live particles, after
    // five seconds.
    EXPECT_TRUE(wing->isActive());
    EXPECT_GT(wing->getParticleCount(), 0u);
}

TEST_F(BotTest, EnemyHitDropsTheTrailsAndTurnsTheBotOver)
{
    Bot* const bot = addBot();
    bot->showWingPowerupTrialPartcleEffect();
    bot->showEnemyHitAnimation();
    EXPECT_EQ(bot->getChildrenCount(), 1u);
    EXPECT_EQ(currentAnimation(*bot), "hit enemy");
    // The turn is sampled twice: after 21 frames it is under way, and after 24 more it has stopped
    // at exactly half a turn.
    runSeconds(0.35);
    EXPECT_GT(bot->getRotation(), 0.0f);
    EXPECT_LT(bot->getRotation(), 180.0f);
    runSeconds(0.4);
    EXPECT_FLOAT_EQ(bot->getRotation(), 180.0f);
}

TEST_F(BotTest, RunOutFlagIsKeptForTheGameplay)
{
    Bot* const bot = addBot();
    EXPECT_FALSE(bot->getShowingPowerupRunOut());
    bot->setShowingPowerupRunOut(true);
    EXPECT_TRUE(bot->getShowingPowerupRunOut());
    EXPECT_FALSE(bot->launchCallback);
}
