#include "PlayFixture.h"

#include "game/app/KUserDefault.h"
#include "game/app/StoredKeys.h"
#include "game/ui/GameOverLayer.h"

#include <cstdint>

using testsupport::runFrames;
using testsupport::runSeconds;

namespace {

constexpr std::int64_t T0 = 1700000000;

class RunEndAchievementsTest : public PlayTest {
protected:
    // The bot takes `count` pickups of the type where it is, one a frame.
    void take(PowerUp::TYPE type, int count)
    {
        for (int i = 0; i < count; ++i) {
            addPowerUp(type, bot->getPosition());
            runFrames(1);
            ASSERT_EQ(scene->getPowerUpType(), type);
        }
    }

    void collectOrbs(int count)
    {
        const int before = scene->getOrbsCollected();
        for (int i = 0; i < count; ++i) addOrb(bot->getPosition());
        runFrames(1);
        ASSERT_EQ(scene->getOrbsCollected(), before + count);
    }

    bool unlocked(const char* id) const { return game.isAchievementUnlocked(id); }
};

} // namespace

TEST_F(RunEndAchievementsTest, TheRunsPickupsAndOrbsCountAtItsEnd)
{
    collectOrbs(49);
    take(PowerUp::WING, 5);
    take(PowerUp::HORN, 5);
    take(PowerUp::ORB_MAGNET, 4);
    scene->checkAchievements(T0);
    EXPECT_TRUE(unlocked("angel"));
    EXPECT_TRUE(unlocked("demon"));
    EXPECT_FALSE(unlocked("black hole"));
    EXPECT_FALSE(unlocked("pathfinder"));

    take(PowerUp::ORB_MAGNET, 1);
    collectOrbs(1);
    scene->checkAchievements(T0 + 60);
    EXPECT_TRUE(unlocked("black hole"));
    EXPECT_TRUE(unlocked("pathfinder"));
}

TEST_F(RunEndAchievementsTest, PickupsOfTwoRunsDoNotAddUp)
{
    take(PowerUp::HORN, 3);
    scene->checkAchievements(T0);

    // The next run plays in a new scene.
    scene = enter(SHOW_HOME);
    ASSERT_NE(scene, nullptr);
    scene->loadBot();
    bot = scene->getBot();
    scene->setRunState(PAUSED);
    scene->onResumeGame();
    take(PowerUp::HORN, 2);
    scene->checkAchievements(T0 + 60);
    EXPECT_FALSE(unlocked("demon"));
}

TEST_F(RunEndAchievementsTest, AFallThatEndsTheRunAwardsWhatItEarnedAndCountsTheDay)
{
    take(PowerUp::WING, 4);
    take(PowerUp::HORN, 5);
    // The wings took the camera up: the bottom of the screen, in the play layer.
    addGround(-50.0f);
    placeBot(400.0f, scene->getPlayLayer()->convertToNodeSpace({400.0f, 0.0f}).y, {0.0f, -150.0f});
    EXPECT_FALSE(unlocked("demon"));
    runSeconds(1.0);
    // Counted the moment the bot fell, before anything of the run's end is shown.
    ASSERT_EQ(scene->getRunState(), FALLEN);
    EXPECT_TRUE(unlocked("demon"));
    EXPECT_FALSE(unlocked("angel"));
    EXPECT_EQ(KUserDefault::getInstance()->getIntegerForKey(storedkey::GAME_PLAYED_CONSECUTIVE_DAYS, 0), 1);
}

TEST_F(RunEndAchievementsTest, PlayingAgainTheMomentTheOverlayTakesTapsKeepsWhatTheRunEarned)
{
    take(PowerUp::WING, 5);
    // The horn ends the climb.
    take(PowerUp::HORN, 1);
    addGround(-50.0f);
    placeBot(400.0f, scene->getPlayLayer()->convertToNodeSpace({400.0f, 0.0f}).y, {0.0f, -150.0f});
    // No orbs to pay: the overlay comes as the payout is due, and the player plays again the
    // moment it is there.
    GameOverLayer* overlay = nullptr;
    for (int frame = 0; frame < 240 && overlay == nullptr; ++frame) {
        runFrames(1);
        overlay = dynamic_cast<GameOverLayer*>(scene->getChildByName(GameOverLayer::NAME));
    }
    ASSERT_NE(overlay, nullptr);
    const GamePlayScene* const ended = scene;
    overlay->onEventClick(GameOverLayer::TAG_PLAY_AGAIN);
    runFrames(1);
    ASSERT_NE(running(), ended);
    EXPECT_TRUE(unlocked("angel"));
    EXPECT_EQ(KUserDefault::getInstance()->getIntegerForKey(storedkey::GAME_PLAYED_CONSECUTIVE_DAYS, 0), 1);
    EXPECT_EQ(game.getTotalgameOver(), 1);
}
