/*
 * Drops the bot onto platforms, enemies, orbs, power-ups and the ground in a live gameplay scene
 * and checks what the contact did to speed, run state, counters, sounds and animation. A test adds
 * its objects to the play layer, puts the bot beside them with a chosen velocity, steps a few
 * frames so that the contact begins, then reads the results from the scene, the bot's body, the
 * game and the recorded host calls. Run state and power-up carry over between the steps of a test,
 * so a pickup has to be collected before the enemies or orbs it affects are added.
 */
#include "PlayFixture.h"

#include "game/objects/Enemy.h"
#include "game/objects/Orb.h"
#include "game/objects/Platform.h"

#include "engine/core/RefPtr.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Layer.h"

using engine::Vec2;
using testsupport::runFrames;
using testsupport::runSeconds;

namespace {

using ContactsTest = PlayTest;

constexpr float EDGE_Y = 400.0f;
constexpr float PLATFORM_X = 250.0f;
constexpr float BOT_X = 400.0f;

// The bot's bottom this far below a platform's top edge: the contact begins in the next step
// even while the bot rises.
constexpr float OVERLAP = 10.0f;

// Tells a bounce by its speed alone: for a hit velocity of 290 it accepts anything above 265 and
// up to 290. A bot that was not bounced, still moving at about -150 or 60, falls outside that
// window. The margin only covers a few frames, so call this soon after the contact.
bool bouncedAt(const engine::PhysicsBody& body, float hitVelocity)
{
    // A few steps of gravity may have been taken off since the bounce.
    return body.getVelocity().y > hitVelocity - 25.0f && body.getVelocity().y <= hitVelocity;
}

// Runs one contact per row and compares the bot's vertical speed with the bounce speed of 290. The
// rows rising at 61 and 62 pin the limit up to which a bot sinking in from above still bounces;
// change them together with that limit.
TEST_F(ContactsTest, TheBotBouncesOnlyWhenItComesDownOnAPlatformFromAbove)
{
    enum Place { ABOVE, SINKING_IN_FROM_ABOVE, JUST_BELOW };
    struct Case {
        const char* what;
        Place place;
        float velocityY;
        bool platformJoinsFirst;
        bool bounces;
    };
    const Case cases[] = {
        {"falling from above", ABOVE, -150.0f, false, true},
        {"rising at 61 from above", SINKING_IN_FROM_ABOVE, 61.0f, false, true},
        {"rising at 62 from above", SINKING_IN_FROM_ABOVE, 62.0f, false, false},
        {"slowly rising from below", JUST_BELOW, 60.0f, false, false},
        {"falling, the platform first in the world", ABOVE, -150.0f, true, true},
        {"from below, the platform first in the world", JUST_BELOW, 60.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the bot and platform of the previous row. The fixture's bot and botBody then no
        // longer belong to the scene, so both are set again from the newly loaded bot before
        // placeBot is called.
        scene->getPlayLayer()->removeAllChildren();
        // The first shape of a contact is the body that joined the world first, so the normal
        // points the other way when the platform came first.
        if (c.platformJoinsFirst) addPlatform(STATIC, PLATFORM_X, EDGE_Y);
        scene->loadBot();
        bot = scene->getBot();
        botBody = bot->getPhysicsBody();
        if (!c.platformJoinsFirst) addPlatform(STATIC, PLATFORM_X, EDGE_Y);

        // The sideways speed of 35 is there so that the later check for exactly 0 shows the bounce
        // clearing it.
        const Vec2 velocity{35.0f, c.velocityY};
        if (c.place == ABOVE) placeBot(BOT_X, EDGE_Y + 5.0f, velocity);
        if (c.place == SINKING_IN_FROM_ABOVE) placeBot(BOT_X, EDGE_Y - OVERLAP, velocity);
        // Subtracting the body's height puts its top, not its bottom, 2 below the edge: the bottom
        // goes to 398 minus the height, so the bot meets the platform head first.
        if (c.place == JUST_BELOW) placeBot(BOT_X, EDGE_Y - 2.0f - (bodyTop(*bot) - bodyBottom(*bot)), velocity);
        // Three frames are enough for the contact to begin and the bounce to be applied, and few
        // enough for gravity to stay within the margin of bouncedAt.
        runFrames(3);
        EXPECT_EQ(bouncedAt(*botBody, 290.0f), c.bounces) << botBody->getVelocity().y;
        if (c.bounces) {
            EXPECT_EQ(botBody->getVelocity().x, 0.0f);
            EXPECT_EQ(botAnimation(), "jump");
        }
    }
}

// The strike replaces the fall of -150 with a small hop of about 100, well short of the 290 of a
// bounce, and moves the run to HIT. The second half then checks that HIT switches off later
// contacts.
TEST_F(ContactsTest, SpikesStrikeTheBotWhichThenFallsThroughEverything)
{
    addPlatform(SPIKY, PLATFORM_X, EDGE_Y);
    placeBot(BOT_X, EDGE_Y + 5.0f, {0.0f, -150.0f});
    runFrames(3);
    EXPECT_EQ(scene->getRunState(), HIT);
    EXPECT_NEAR(botBody->getVelocity().y, 100.0f, 25.0f);
    EXPECT_EQ(botAnimation(), "hit enemy");
    const std::vector<std::string> sounds = soundsStarted();
    // Stops the test if the count is wrong, since the next line indexes the list. One entry also
    // means that no bounce sound was started along with the failure sound.
    ASSERT_EQ(sounds.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // file name is left open.
    EXPECT_EQ(sounds[0].rfind("sounds/Fail_", 0), 0u) << sounds[0];

    // Struck, the bot bounces on nothing and collects nothing on its way down.
    Platform* const below = addPlatform(STATIC, PLATFORM_X, EDGE_Y - 300.0f);
    const float belowY = below->getPositionY();
    Orb* const orb = addOrb({BOT_X, EDGE_Y - 200.0f});
    runSeconds(2.0);
    // The platform is at 100 and the orb at 200, so a bot below -200 has passed both. The downward
    // speed checked next rules out a bounce on the way.
    EXPECT_LT(bot->getPositionY(), EDGE_Y - 600.0f);
    EXPECT_LT(botBody->getVelocity().y, 0.0f);
    EXPECT_EQ(below->getPositionY(), belowY);
    EXPECT_EQ(orb->getParent(), scene->getPlayLayer());
    EXPECT_EQ(scene->getOrbsCollected(), 0);
}

// A breaking platform gives a normal bounce of 290 once, while a jumpy one gives 520 and pays its
// reward on each bounce. The two counters are separate, which the breaking count, still 1 after
// the jumpy bounces, confirms.
TEST_F(ContactsTest, BreakingAndJumpyBouncesAreCountedAndTheRewardPlatformPaysEveryTime)
{
    Platform* const breaking = addPlatform(BREAKING, PLATFORM_X, EDGE_Y);
    placeBot(BOT_X, EDGE_Y + 5.0f, {0.0f, -150.0f});
    runFrames(3);
    EXPECT_TRUE(bouncedAt(*botBody, 290.0f));
    EXPECT_EQ(scene->getBreakingBounces(), 1);
    EXPECT_TRUE(soundStarted("Platform_Crumble_2.1.mp3"));
    // Crumbled: no second bounce on it.
    EXPECT_TRUE(breaking->getPhysicsBody()->isRemovedFromWorld());

    Platform* const jumpy = addPlatform(JUMPY, PLATFORM_X, EDGE_Y + 600.0f);
    jumpy->setRewardOrbs(20);
    // Read before the first bounce, so the loop expects this balance plus 20, then plus 40.
    const int orbs = game.getOrbs();
    for (int bounce = 1; bounce <= 2; ++bounce) {
        SCOPED_TRACE(bounce);
        placeBot(BOT_X, EDGE_Y + 605.0f, {0.0f, -150.0f});
        runFrames(3);
        EXPECT_TRUE(bouncedAt(*botBody, 520.0f));
        EXPECT_EQ(scene->getJumpyBounces(), bounce);
        EXPECT_EQ(game.getOrbs(), orbs + 20 * bounce);
        EXPECT_NE(bot->getChildByName("jumpy-platform-trail-left"), nullptr);
        // Lets the bot fly clear of the platform, so that putting it back above the edge makes a
        // new contact.
        runSeconds(0.3);
    }
    EXPECT_EQ(scene->getBreakingBounces(), 1);
    bool cheered = false;
    // One of the four cheers is enough; which one was played does not matter.
    for (const char* cheer : {"Wee_8.mp3", "Wee_10.mp3", "Wee_11.mp3", "Yippe_2.mp3"}) cheered = cheered || soundStarted(cheer);
    EXPECT_TRUE(cheered);
}

// Without a power-up the enemy survives and the bot is struck. The order of the sounds counts too:
// the enemy's taunt is started before the failure sound.
TEST_F(ContactsTest, AnEnemyStrikesTheBotUnlessTheHornKillsIt)
{
    Enemy* const enemy = addEnemy(ROUND_ENEMY, {BOT_X, EDGE_Y});
    placeBot(BOT_X, EDGE_Y + 80.0f, {0.0f, -150.0f});
    runFrames(10);
    EXPECT_EQ(scene->getRunState(), HIT);
    EXPECT_TRUE(enemy->getAlive());
    EXPECT_EQ(botAnimation(), "hit enemy");
    const std::vector<std::string> sounds = soundsStarted();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].rfind("sounds/Enemy_Taunt_", 0), 0u) << sounds[0];
    EXPECT_EQ(sounds[1].rfind("sounds/Fail_", 0), 0u) << sounds[1];
}

// The horn is collected first, then the bot is moved above two enemies and falls through both. The
// first kill unlocks the hat, and the second must count as a kill without reporting the discovery
// again.
TEST_F(ContactsTest, TheHornKillsEnemiesAndTheHatIsDiscoveredOnlyOnce)
{
    addPowerUp(PowerUp::HORN, {BOT_X, 900.0f});
    placeBot(BOT_X, 850.0f, {0.0f, 100.0f});
    runFrames(5);
    ASSERT_EQ(scene->getPowerUpType(), PowerUp::HORN);

    Enemy* const first = addEnemy(WINGED_ENEMY, {BOT_X, 600.0f}, true);
    Enemy* const second = addEnemy(WINGED_ENEMY, {BOT_X, 300.0f}, true);
    placeBot(BOT_X, 700.0f, {0.0f, -150.0f});
    runSeconds(1.0);
    EXPECT_EQ(scene->getRunState(), PLAYING);
    EXPECT_FALSE(first->getAlive());
    EXPECT_FALSE(second->getAlive());
    EXPECT_EQ(game.getTotalEnemiesKilled(), 2);
    EXPECT_TRUE(game.isItemUnlocked("coonhat"));
    EXPECT_TRUE(scene->isHatFound());
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "trackEvent Racoon Hat Discovered"), 1);
    int deaths = 0;
    // The comparison adds 1 for a name with the prefix and 0 for others, so both deaths must have
    // been heard.
    for (const std::string& sound : soundsStarted()) deaths += sound.rfind("sounds/Enemy_Death_", 0) == 0;
    EXPECT_EQ(deaths, 2);
}

TEST_F(ContactsTest, AHatFoundInAnEarlierRunIsNotDiscoveredAgain)
{
    // Has to come before the kill: an item already unlocked keeps isHatFound false and sends no
    // event, although the enemy still dies.
    game.setItemUnlocked("coonhat");
    addPowerUp(PowerUp::HORN, {BOT_X, 900.0f});
    placeBot(BOT_X, 850.0f, {0.0f, 100.0f});
    runFrames(5);
    Enemy* const enemy = addEnemy(WINGED_ENEMY, {BOT_X, 600.0f}, true);
    placeBot(BOT_X, 700.0f, {0.0f, -150.0f});
    runSeconds(0.5);
    EXPECT_FALSE(enemy->getAlive());
    EXPECT_FALSE(scene->isHatFound());
    EXPECT_FALSE(tracked("Racoon Hat Discovered"));
}

// With the wing, platform and enemy contacts change nothing, while orbs and power-ups are still
// taken. Objects are placed relative to the bot's current position because it keeps climbing
// between the steps.
TEST_F(ContactsTest, TheWingFliesThroughPlatformsAndEnemiesButTakesOrbsAndPickups)
{
    addPowerUp(PowerUp::WING, {BOT_X, 300.0f});
    placeBot(BOT_X, 250.0f, {0.0f, 100.0f});
    runFrames(2);
    ASSERT_EQ(scene->getPowerUpType(), PowerUp::WING);

    // Each lies where the climbing bot is about to be, the platform's edge across its lower part
    // as if it had come down onto it.
    Platform* const platform = addPlatform(STATIC, bot->getPositionX() - 150.0f, bodyBottom(*bot) + OVERLAP);
    const float platformY = platform->getPositionY();
    Enemy* const enemy = addEnemy(ROUND_ENEMY, bot->getPosition() + Vec2{0.0f, 40.0f});
    Orb* const orb = addOrb(bot->getPosition() + Vec2{0.0f, 40.0f});
    runFrames(3);
    EXPECT_EQ(scene->getRunState(), PLAYING);
    EXPECT_TRUE(enemy->getAlive());
    EXPECT_EQ(platform->getPositionY(), platformY);
    EXPECT_EQ(botAnimation(), "wing powerup");
    EXPECT_EQ(scene->getOrbsCollected(), 1);
    EXPECT_TRUE(orb->getPhysicsBody()->isRemovedFromWorld());

    // A pickup taken in flight replaces the active power-up, so the wing gives way to the horn.
    PowerUp* const horn = addPowerUp(PowerUp::HORN, bot->getPosition() + Vec2{0.0f, 40.0f});
    runFrames(3);
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::HORN);
    EXPECT_TRUE(horn->getPhysicsBody()->isRemovedFromWorld());
}

TEST_F(ContactsTest, AnOrbBurstsWhereItIsAndTheMagnetDrawsItIntoTheBot)
{
    // The reference keeps the orb alive after it leaves its parent; without it the later getParent
    // calls would read a destroyed object.
    const engine::RefPtr<Orb> plain = addOrb({BOT_X, 600.0f});
    placeBot(BOT_X, 560.0f, {0.0f, 80.0f});
    runFrames(3);
    EXPECT_EQ(scene->getOrbsCollected(), 1);
    // A collected orb is counted at once but stays in the layer while it bursts, and has left it
    // 1.1 seconds later. Its parent therefore does not tell whether it was collected.
    EXPECT_EQ(plain->getParent(), scene->getPlayLayer());
    EXPECT_EQ(plain->getPosition(), Vec2(BOT_X, 600.0f));
    EXPECT_EQ(botAnimation(), "obtain orb");
    EXPECT_TRUE(soundStarted("Cluster_2.2.mp3"));
    runSeconds(1.1);
    EXPECT_EQ(plain->getParent(), nullptr);

    addPowerUp(PowerUp::ORB_MAGNET, {BOT_X, 700.0f});
    placeBot(BOT_X, 660.0f, {0.0f, 80.0f});
    runFrames(3);
    ASSERT_EQ(scene->getPowerUpType(), PowerUp::ORB_MAGNET);
    const engine::RefPtr<Orb> drawn = addOrb(bot->getPosition() + Vec2{30.0f, 20.0f});
    runFrames(1);
    ASSERT_EQ(drawn->getParent(), static_cast<engine::Node*>(bot));
    EXPECT_EQ(scene->getOrbsCollected(), 2);
    // It keeps its place on screen as it changes parent, then flies to the bot's origin.
    EXPECT_GT(drawn->getPositionX(), 20.0f);
    // The orb was added 30 to the right of the bot, and one frame of flight may already have
    // shortened that. Had its layer position been kept under the new parent, x would be about 430.
    EXPECT_LE(drawn->getPositionX(), 30.0f);
    EXPECT_NE(botAnimation(), "obtain orb");
    runSeconds(0.25);
    EXPECT_EQ(drawn->getPosition(), Vec2(0.0f, 0.0f));
    runSeconds(1.1);
    EXPECT_EQ(drawn->getParent(), nullptr);
    // The orb was counted when the magnet caught it, so arriving at the bot must not count it a
    // second time.
    EXPECT_EQ(scene->getOrbsCollected(), 2);
}

// Falling while still PLAYING goes through FALLEN: the ground and the platform below the screen
// disappear, the one on screen stays visible, and the play layer moves up before GAME_OVER. The
// two waits place that end between 1.5 and 1.8 seconds after the first ten frames.
TEST_F(ContactsTest, FallingOntoTheGroundWhilePlayingEndsTheRunAfterTheWorldHasRushedUp)
{
    Platform* const below = addPlatform(STATIC, PLATFORM_X, -400.0f);
    Platform* const onScreen = addPlatform(STATIC, PLATFORM_X, 1200.0f);
    const engine::RefPtr<engine::Node> ground = addGround(-50.0f);
    placeBot(BOT_X, 0.0f, {0.0f, -150.0f});
    runFrames(10);
    EXPECT_EQ(ground->getParent(), nullptr);
    EXPECT_EQ(scene->getRunState(), FALLEN);
    EXPECT_EQ(botAnimation(), "hit enemy");
    EXPECT_FALSE(below->isVisible());
    EXPECT_TRUE(onScreen->isVisible());

    runSeconds(1.5);
    EXPECT_EQ(scene->getRunState(), FALLEN);
    runSeconds(0.3);
    EXPECT_EQ(scene->getRunState(), GAME_OVER);
    EXPECT_NEAR(scene->getPlayLayer()->getPositionY(), H / 2.0f + 4100.0f, 0.01f);
}

// A bot in HIT skips FALLEN and the upward rush, which is why the play layer must still be at 0
// when the run is over.
TEST_F(ContactsTest, AStruckBotReachingTheGroundEndsTheRunAtOnce)
{
    addEnemy(ROUND_ENEMY, {BOT_X, 300.0f});
    const engine::RefPtr<engine::Node> ground = addGround(-50.0f);
    placeBot(BOT_X, 380.0f, {0.0f, -150.0f});
    runFrames(10);
    ASSERT_EQ(scene->getRunState(), HIT);
    runSeconds(3.0);
    EXPECT_EQ(ground->getParent(), nullptr);
    EXPECT_EQ(scene->getRunState(), GAME_OVER);
    EXPECT_EQ(scene->getPlayLayer()->getPositionY(), 0.0f);
}

} // namespace
