/*
 * Enters the game play scene in three showing modes and checks what the player meets first. Both
 * home modes run through one helper, which expects the home layer, hidden score and orb displays,
 * the title music and a single daily bonus dialog. The new-run mode is checked for the opposite:
 * no home layer, no dialog, a visible score and no title music. The bonus calls change what is
 * owed, so they come after the checks on the dialog.
 */
#include "GamePlayFixture.h"

#include "game/screens/DailyBonus.h"
#include "game/screens/HomeLayer.h"
#include "game/ui/KvoLabel.h"

#include "engine/audio/AudioEngine.h"

namespace {

// Looks through the scene's direct children and gives null when none is a home layer, which is the
// expected answer for a new run.
HomeLayer* homeLayerOf(const GamePlayScene& scene)
{
    for (engine::Node* child : scene.getChildren()) {
        if (auto* const home = dynamic_cast<HomeLayer*>(child)) return home;
    }
    return nullptr;
}

bool musicStarted(const std::string& file)
{
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEventLog()) {
        // A start event in the log is enough, so this says that the track was started, not that it
        // is still playing. The folder is added here; callers pass the bare file name.
        if (event.type == engine::AudioEvent::Type::STARTED && event.file == "sounds/" + file) return true;
    }
    return false;
}

class GamePlayModesTest : public GamePlayTest {
protected:
    // A failed ASSERT leaves this helper but not the test that called it, so the calling tests do
    // nothing after it.
    void expectHomeScreenThenDailyBonus(ShowingMode mode)
    {
        GamePlayScene* const scene = enter(mode);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getRunState(), HOME);
        HomeLayer* const home = homeLayerOf(*scene);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getLocalZOrder(), 5);
        EXPECT_FALSE(scene->getScoreLabel()->isVisible());
        EXPECT_FALSE(scene->getOrbsLabel()->isVisible());
        EXPECT_FALSE(scene->getChildByTag(GamePlayScene::TAG_ORB_ICON)->isVisible());
        EXPECT_TRUE(musicStarted("Music Title Screen.mp3"));

        // A fresh install is owed the bonus of day 1; once paid, the day is counted.
        const std::vector<engine::Node*>& dialogs = scene->getFadingLayer()->getChildren();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_NE(dynamic_cast<DailyBonus*>(dialogs.front()), nullptr);
        EXPECT_EQ(game.claimDailyBonus(), 50);
        EXPECT_EQ(game.checkDailyBonus(), 0);
    }
};

TEST_F(GamePlayModesTest, BackHomeShowsTheHomeScreenThenTheDailyBonus)
{
    expectHomeScreenThenDailyBonus(SHOW_HOME);
}

TEST_F(GamePlayModesTest, AfterStartUpTheHomeScreenEntersThenTheDailyBonus)
{
    expectHomeScreenThenDailyBonus(SHOW_HOME_ENTRANCE);
}

TEST_F(GamePlayModesTest, ANewRunStartsAtOnceWithoutHomeScreenOrDailyBonus)
{
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getRunState(), LOADING);
    EXPECT_EQ(homeLayerOf(*scene), nullptr);
    EXPECT_EQ(scene->getFadingLayer()->getChildrenCount(), 0u);
    EXPECT_TRUE(scene->getScoreLabel()->isVisible());
    EXPECT_FALSE(musicStarted("Music Title Screen.mp3"));
    // The day-1 bonus is still owed: no check ran.
    EXPECT_EQ(game.checkDailyBonus(), 1);
}

} // namespace
