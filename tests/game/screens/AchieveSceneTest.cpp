/*
 * Shows the achievements screen through its fixture and reads back what the player would see: the
 * list of items with their pictures and texts, the header's statistics, the sounds, and where
 * touches lead. Each test puts its stored state in place first, then calls showAchievements(),
 * then looks at the nodes under screen. The texts and pictures are found by achievement id through
 * indexOf(), whose result is also the item's place in the list. Tests that touch the screen first
 * let half a second pass, so that the entry bounce is over when the touch lands.
 */
#include "AchieveSceneFixture.h"

#include "game/app/KUserDefault.h"
#include "game/app/LanguageChoice.h"
#include "game/app/StoredKeys.h"
#include "game/gameplay/GamePlayScene.h"

#include "support/EntryBounce.h"

#include <algorithm>
#include <functional>

using engine::Vec2;

namespace {

// Items 0 to ACHIEVEMENTS - 1 are the achievements in the order of their ids; the item at
// ACHIEVEMENTS itself is the empty space at the end.
constexpr std::size_t ACHIEVEMENTS = AchieveScene::ACHIEVEMENT_IDS.size();

// An id that is not in the table gives ACHIEVEMENTS, the index of the empty end item, so a
// misspelt id shows up only when the caller looks for a plate there.
std::size_t indexOf(const std::string& id)
{
    const auto& ids = AchieveScene::ACHIEVEMENT_IDS;
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// Counts the starts in the engine's event log, so a sound played twice gives 2. The log keeps
// paths, hence the "sounds/" prefix; callers pass the bare file name.
long soundsStarted(const std::string& file)
{
    const auto& log = engine::AudioEngine::getInstance().getEventLog();
    return std::count_if(log.begin(), log.end(), [&file](const engine::AudioEvent& event) {
        return event.type == engine::AudioEvent::Type::STARTED && event.file == "sounds/" + file;
    });
}

} // namespace

TEST_F(AchieveSceneTest, AFreshPlayerSeesEveryAchievementLockedWithItsNameAndDescription)
{
    ASSERT_NE(showAchievements(), nullptr);
    const engine::ListView* const list = screen->getList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), engine::Size(W, 0.85f * H));
    // Seventeen achievements and the empty space after them, which takes no touches.
    ASSERT_EQ(list->getItems().size(), ACHIEVEMENTS + 1);
    EXPECT_EQ(item(ACHIEVEMENTS)->getContentSize(), engine::Size(W, AchieveScene::END_SPACE_HEIGHT));
    EXPECT_FALSE(list->getItems().back()->isTouchEnabled());

    for (std::size_t i = 0; i < ACHIEVEMENTS; ++i) {
        const std::string id = AchieveScene::ACHIEVEMENT_IDS[i];
        SCOPED_TRACE(id);
        EXPECT_EQ(item(i)->getContentSize(), engine::Size(W, AchieveScene::ITEM_HEIGHT));
        EXPECT_TRUE(list->getItems()[i]->isTouchEnabled());
        EXPECT_EQ(pictureFrame(i), frameNamed("achievement_locked.png"));
        EXPECT_EQ(plateText(i, AchieveScene::TITLE_NAME), id);
        const std::string description = plateText(i, AchieveScene::DESCRIPTION_NAME);
        EXPECT_FALSE(description.empty());
        // A '%' left in the text would mean that a "%s" reached the player instead of a line
        // break.
        EXPECT_EQ(description.find('%'), std::string::npos);
    }
    // Descriptions are found under the id without its spaces; "%s" breaks the line.
    EXPECT_EQ(AchieveScene::getDescriptionKey("frequent flyer"), "frequentflyer_description");
    EXPECT_EQ(plateText(indexOf("frequent flyer"), AchieveScene::DESCRIPTION_NAME), game.getLocalizedString("frequentflyer_description"));
    EXPECT_EQ(plateText(indexOf("black hole"), AchieveScene::DESCRIPTION_NAME), "take 5 orb magnets\nin one climb");

    // With an empty score list the best height is 0.
    EXPECT_EQ(statistic(AchieveScene::BEST_HEIGHT_NAME), "0 ft");
    EXPECT_EQ(statistic(AchieveScene::ENEMIES_KILLED_NAME), "0");
    EXPECT_EQ(statistic(AchieveScene::RUNS_LOST_NAME), "0");
}

TEST_F(AchieveSceneTest, UnlockedAchievementsShowTheirPicturesAndTheHeaderTheLifetimeStatistics)
{
    const std::vector<std::string> unlocked = {"black hole", "frequent flyer", "trendsetter"};
    for (const std::string& id : unlocked) game.setAchievementUnlocked(id);
    // The lower score goes in first, so a header that took the first entry instead of the best
    // would read "312 ft".
    game.addScoreToScoreList(312);
    game.addScoreToScoreList(1234);
    KUserDefault::getInstance()->setIntegerForKey(storedkey::TOTAL_ENEMIES_KILLED, 37);
    KUserDefault::getInstance()->setIntegerForKey(storedkey::TOTAL_GAME_OVER, 12);

    ASSERT_NE(showAchievements(), nullptr);
    for (std::size_t i = 0; i < ACHIEVEMENTS; ++i) {
        const std::string id = AchieveScene::ACHIEVEMENT_IDS[i];
        SCOPED_TRACE(id);
        const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
        // Without this check a missing picture could pass unnoticed: two null frames would compare
        // equal in the next line.
        ASSERT_NE(frameNamed(id + ".png"), nullptr);
        EXPECT_EQ(pictureFrame(i), frameNamed(isUnlocked ? id + ".png" : "achievement_locked.png"));
    }
    EXPECT_EQ(statistic(AchieveScene::BEST_HEIGHT_NAME), "1234 ft");
    EXPECT_EQ(statistic(AchieveScene::ENEMIES_KILLED_NAME), "37");
    EXPECT_EQ(statistic(AchieveScene::RUNS_LOST_NAME), "12");
}

TEST_F(AchieveSceneTest, ATwoLineDescriptionLiftsTheNameAndTheDescription)
{
    ASSERT_NE(showAchievements(), nullptr);
    // Gives a label's y within its own plate, so how far apart the two items lie in the list does
    // not enter the difference.
    const auto textY = [this](const std::string& id, const char* name) {
        return item(indexOf(id))->getChildByName(AchieveScene::PLATE_NAME)->getChildByName(name)->getPositionY();
    };
    // "black hole" breaks its line, "angel" does not.
    ASSERT_NE(plateText(indexOf("black hole"), AchieveScene::DESCRIPTION_NAME).find('\n'), std::string::npos);
    ASSERT_EQ(plateText(indexOf("angel"), AchieveScene::DESCRIPTION_NAME).find('\n'), std::string::npos);
    for (const char* name : {AchieveScene::TITLE_NAME, AchieveScene::DESCRIPTION_NAME}) {
        SCOPED_TRACE(name);
        // The lift is 5% of 140, that is 7 units, and it is the same for both labels, so the gap
        // between name and description stays as it was.
        EXPECT_FLOAT_EQ(textY("black hole", name) - textY("angel", name), 0.05f * 140.0f);
    }
    // The description hangs below its top left corner, under the name.
    const engine::Node* const description =
        item(indexOf("angel"))->getChildByName(AchieveScene::PLATE_NAME)->getChildByName(AchieveScene::DESCRIPTION_NAME);
    // With the anchor at the top left, the label's y is its upper edge, and a second line grows
    // downwards, away from the name.
    EXPECT_EQ(description->getAnchorPoint(), Vec2(0.0f, 1.0f));
    EXPECT_LT(description->getPositionY(), textY("angel", AchieveScene::TITLE_NAME));
}

TEST_F(AchieveSceneTest, EnteringPopsTheContentWithItsSoundAndMusic)
{
    ASSERT_NE(showAchievements(), nullptr);
    EXPECT_EQ(soundsStarted("UI_Button_14.mp3"), 1);
    EXPECT_EQ(soundsStarted("Music Achievements.mp3"), 1);
    // It pops about the middle of the screen and settles at its own size.
    const engine::Node* const content = screen->getContentLayer();
    // The value must pass 1.04, more than 4% over the final size, so a plain growth to 1 without
    // overshoot fails.
    EXPECT_GT(testsupport::followEntryBounce(*content), 1.04f);
    EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
    // Scaling about the middle shifts the corners: at 1.04 the left edge would lie 2% of the width
    // outside the screen. The origin is back at zero only once the scale is 1.
    EXPECT_EQ(content->convertToWorldSpace({0.0f, 0.0f}), Vec2(0.0f, 0.0f));
}

TEST_F(AchieveSceneTest, TheCloseButtonAndTheBackKeyBringANewHomeScreen)
{
    const struct {
        const char* how;
        std::function<void(AchieveScene&)> leave;
    } ways[] = {
        {"close button", [](AchieveScene& s) {
             testsupport::tap(s.getContentLayer()->getChildByTag(AchieveScene::TAG_CLOSE)->getPosition());
         }},
        {"back key", [](AchieveScene&) { testsupport::pressBack(); }},
    };
    // Leaving replaces the screen, so each way needs a screen of its own.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ASSERT_NE(showAchievements(), nullptr);
        // The close button's position is given in the content layer but tapped as a screen point.
        // The two agree only when the layer has settled at scale 1 with its corner at the origin.
        testsupport::runSeconds(0.5);
        way.leave(*screen);
        const auto* const home = dynamic_cast<GamePlayScene*>(runningScreen());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getShowingMode(), SHOW_HOME);
        EXPECT_EQ(home->getRunState(), HOME);
    }
}

TEST_F(AchieveSceneTest, ADragScrollsTheListWithoutLeavingAndTheLastAchievementComesClearOfTheBottom)
{
    ASSERT_NE(showAchievements(), nullptr);
    testsupport::runSeconds(0.5);
    const engine::Node* const first = item(0);
    // Taken in world space, so that scrolling shows in it whichever node above the item is the one
    // that moves.
    const float firstY = first->convertToWorldSpace({0.0f, 0.0f}).y;
    // The first item lies right under the header.
    EXPECT_FLOAT_EQ(firstY, 0.85f * H - AchieveScene::ITEM_HEIGHT);

    // Taps on the items and a drag up do not leave the screen; the drag moves the list with it.
    testsupport::tap(W / 2.0f, 0.6f * H);
    testsupport::press({W / 2.0f, 0.3f * H});
    // The finger climbs 300 units in ten moves of 30. The check below asks for more than 250 of
    // them, which leaves some slack between finger and list.
    for (int step = 1; step <= 10; ++step) testsupport::move({W / 2.0f, 0.3f * H + 30.0f * static_cast<float>(step)});
    testsupport::release({W / 2.0f, 0.3f * H + 300.0f});
    ASSERT_EQ(runningScreen(), screen);
    EXPECT_GT(first->convertToWorldSpace({0.0f, 0.0f}).y, firstY + 250.0f);

    screen->getList()->jumpToBottom();
    // The last achievement's bottom edge rests on top of the end space, which fills the screen
    // from 0 up to END_SPACE_HEIGHT.
    EXPECT_FLOAT_EQ(item(ACHIEVEMENTS - 1)->convertToWorldSpace({0.0f, 0.0f}).y, AchieveScene::END_SPACE_HEIGHT);
}

TEST_F(AchieveSceneTest, NamesAndDescriptionsSpeakThePlayersLanguage)
{
    setRunLanguage("de");
    // The language is set before the restart, so that the game starts up with it.
    install.restart();
    AchieveScene* const shown = showAchievements();
    // This comes before the first assertion because a failing ASSERT returns from the test at
    // once, and "de" would then stay set for the tests that follow.
    setRunLanguage("");
    ASSERT_NE(shown, nullptr);
    // The ids stay English in every language; only the shown text is translated, so indexOf()
    // still finds the item.
    EXPECT_EQ(plateText(indexOf("butterfingers"), AchieveScene::TITLE_NAME), "tollpatsch");
    EXPECT_EQ(plateText(indexOf("frequent flyer"), AchieveScene::TITLE_NAME), "vielflieger");
    EXPECT_EQ(plateText(indexOf("eagle"), AchieveScene::DESCRIPTION_NAME), "erreiche eine höhe von 250");
}
