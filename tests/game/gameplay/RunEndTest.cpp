/*
 * Checks what happens to the orbs, score and overlay when a run ends, and which score markers
 * appear in the sky. The tests put the bot, orbs and enemies in place, let frames pass or call the
 * scene's end-of-run methods directly, then read the result from the scene tree, the stored game
 * data and the recorded host calls. Payment comes in two steps throughout: the balance changes at
 * once, while the counter label follows as the orb sprites land, and the overlay comes after the
 * last one. The marker tests set the loaded height first, because it decides which scores get a
 * marker.
 */
#include "PlayFixture.h"

#include "game/app/FriendScores.h"
#include "game/app/Notifications.h"
#include "game/data/StageHelper.h"
#include "game/objects/Enemy.h"
#include "game/screens/ItemUnlocked.h"
#include "game/ui/GameOverLayer.h"
#include "game/ui/KvoLabel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/events/CustomEventListener.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include "support/StoreWrites.h"

#include <algorithm>
#include <limits>

using engine::Vec2;
using testsupport::runFrames;
using testsupport::runSeconds;

namespace {

using Texts = std::vector<std::string>;

constexpr float BOT_X = 400.0f;

class RunEndTest : public PlayTest {
protected:
    // Orbs the bot picks up on its way up, one at a time.
    void collectOrbs(int count)
    {
        // Each round sets the bot 40 below a fresh orb and moving up, so every pickup happens the
        // same way within three frames, wherever the last one left the bot.
        for (int i = 0; i < count; ++i) {
            addOrb({BOT_X, 600.0f});
            placeBot(BOT_X, 560.0f, {0.0f, 80.0f});
            runFrames(3);
        }
        // Compares with the total of the whole run, so this works only while nothing has been
        // collected before; a second call in one test would fail here.
        ASSERT_EQ(scene->getOrbsCollected(), count);
    }

    // Gives a reference, so the scene must already have its icon. flyingOrbs() uses the address to
    // tell the icon from the sprites in flight.
    const engine::Node& orbIcon() const { return *scene->getChildByTag(GamePlayScene::TAG_ORB_ICON); }

    // The orb sprites flying to the counter (or landed on it): the orb pictures of the scene layer
    // but the counter's own icon.
    std::vector<const engine::Sprite*> flyingOrbs() const
    {
        // Looks only at the scene's direct children, so orbs lying in the play layer are not
        // counted. The picture is recognised by the pointer to the cached frame.
        std::vector<const engine::Sprite*> orbs;
        const engine::SpriteFrame* const orb = engine::SpriteFrameCache::getInstance().getSpriteFrameByName("orb.png");
        for (const engine::Node* child : scene->getChildren()) {
            const auto* const sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite != nullptr && sprite != &orbIcon() && sprite->getSpriteFrame() == orb) orbs.push_back(sprite);
        }
        return orbs;
    }

    const GameOverLayer* overlay() const
    {
        // Null until the overlay has been added to the scene, which is how the tests tell whether
        // it is showing.
        return dynamic_cast<const GameOverLayer*>(scene->getChildByName(GameOverLayer::NAME));
    }

    std::string overlayText(const char* name) const
    {
        // The overlay must exist by now. A missing child, or one that is no KvoLabel, yields
        // "(none)", so the comparison fails with a readable text instead of a crash.
        const auto* const label = dynamic_cast<const KvoLabel*>(overlay()->getChildByName(name));
        return label != nullptr ? label->getString() : "(none)";
    }

    // The orbs label's texts, each change once, over the frames or until the overlay has shown
    // (it is due as the last orb lands, so a few frames more).
    Texts counterTexts(int frames, bool untilGameOver)
    {
        // The text before the first frame opens the list, so an expected sequence begins with the
        // starting value: a counter going from 10 to 12 in single steps gives "10", "11", "12".
        Texts texts{scene->getOrbsLabel()->getString()};
        int after = 0;
        for (int frame = 0; frame < frames && after < 6; ++frame) {
            runFrames(1);
            // Counts the frames in which the overlay is present, and the sixth ends the loop.
            // Without untilGameOver it stays 0 and all the frames are run.
            if (untilGameOver && overlay() != nullptr) ++after;
            if (scene->getOrbsLabel()->getString() != texts.back()) texts.push_back(scene->getOrbsLabel()->getString());
        }
        return texts;
    }

    int soundsOf(const std::string& file) const
    {
        const std::vector<std::string> sounds = soundsStarted();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), "sounds/" + file));
    }

    int hostCalls(const std::string& call) const
    {
        // Matches the whole recorded text, arguments included, so "keepScreenOn false" and
        // "keepScreenOn true" are counted apart.
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call));
    }

    // The collected orbs paid from a balance of 10: stored at once without a notification, then
    // flying as `sprites` sprites while the counter steps through `counter`.
    void expectPayout(int collected, std::size_t sprites, const Texts& counter)
    {
        game.addOrbs(10, false);
        // The label is set by hand to the same 10 as the balance, so that the sequence compared
        // below starts there.
        scene->getOrbsLabel()->setString("10");
        collectOrbs(collected);
        // Empties the audio log after the pickups, so that only what follows counts towards the
        // landing sounds.
        engine::AudioEngine::getInstance().clearEventLog();
        int orbNotifications = 0;
        engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
        engine::CustomEventListener* const listener =
            events.addCustomEventListener(NOTIFICATION_EVENT, [&orbNotifications](engine::CustomEvent& event) {
                // Converting one side to std::string makes this compare the characters; two char
                // pointers would be compared by address.
                orbNotifications += static_cast<const char*>(event.getUserData()) == std::string(ORBS_CHANGED_NOTIFICATION);
            });

        scene->awardCollectedOrbs(0.0f);
        // No frame has run since the call, so the balance must be complete before the first sprite
        // moves.
        EXPECT_EQ(game.getOrbs(), 10 + collected);
        EXPECT_EQ(flyingOrbs().size(), sprites);
        EXPECT_EQ(overlay(), nullptr);
        // The 600 frames are only an upper limit; the loop normally ends a few frames after the
        // overlay appears.
        EXPECT_EQ(counterTexts(600, true), counter);
        ASSERT_NE(overlay(), nullptr);
        EXPECT_EQ(overlayText("earned-orbs"), "orbs earned: " + std::to_string(collected));
        EXPECT_EQ(soundsOf("Cluster_2.2.mp3"), static_cast<int>(sprites));
        // Landed sprites are still children of the scene and lie exactly on the icon.
        for (const engine::Sprite* orb : flyingOrbs()) EXPECT_EQ(orb->getPosition(), orbIcon().getPosition());
        // Leaves a moment for the label to be back at its normal size after the last landing.
        runSeconds(0.1);
        EXPECT_FLOAT_EQ(scene->getOrbsLabel()->getScale(), 1.0f);
        EXPECT_EQ(orbNotifications, 0);
        events.removeEventListener(listener);
    }

    // The markers in the sky: label texts with their places, and the pictures beside them.
    struct Marker {
        std::string text;
        Vec2 position;
        // True if the picture beside the label is the player's own and not the one for friends.
        bool ownScore;
    };
    std::vector<Marker> markers() const
    {
        // Works in two passes: the first gathers labels and pictures, the second pairs them by
        // place. The result keeps the child order of the play layer, which the tests rely on when
        // they index it.
        std::vector<Marker> found;
        std::vector<const engine::Sprite*> pictures;
        const engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
        const engine::SpriteFrame* const you = frames.getSpriteFrameByName("you-high-score.png");
        const engine::SpriteFrame* const friends = frames.getSpriteFrameByName("friend-high-score.png");
        for (const engine::Node* child : scene->getPlayLayer()->getChildren()) {
            if (const auto* const label = dynamic_cast<const KvoLabel*>(child)) {
                found.push_back({label->getString(), label->getPosition(), false});
                EXPECT_EQ(label->getLocalZOrder(), 1);
                EXPECT_EQ(label->getAnchorPoint(), Vec2(0.0f, 0.5f));
            }
            const auto* const sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite != nullptr && (sprite->getSpriteFrame() == you || sprite->getSpriteFrame() == friends)) {
                pictures.push_back(sprite);
            }
        }
        EXPECT_EQ(pictures.size(), found.size());
        for (Marker& marker : found) {
            for (const engine::Sprite* picture : pictures) {
                // A picture belongs to a label if it sits at the right edge, 25 below it: a label
                // at y 4000 goes with the picture at (W, 3975). A label without such a picture
                // keeps ownScore false.
                if (picture->getPosition() != Vec2(W, marker.position.y - 25.0f)) continue;
                marker.ownScore = picture->getSpriteFrame() == you;
                EXPECT_EQ(picture->getOpacity(), 127);
                EXPECT_EQ(picture->getAnchorPoint(), Vec2(1.0f, 0.5f));
            }
        }
        return found;
    }

    // Markers for the scores 0 to 50 within reach.
    void reachScoresUpTo50() { StageHelper::getInstance()->setPosOffsetY(5000.0f); }
};

TEST_F(RunEndTest, WithoutOrbsTheOverlayShowsAtOnceAndTheFriendsScoresAreAskedFor)
{
    // With nothing to fly there is nothing to wait for: the overlay must be there when the call
    // returns, without a single frame.
    scene->awardCollectedOrbs(0.0f);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlayText("game-score"), "0");
    EXPECT_EQ(overlayText("earned-orbs"), "orbs earned: 0");
    EXPECT_TRUE(flyingOrbs().empty());
    EXPECT_EQ(hostCalls("refreshFBFriendsScore"), 1);
}

TEST_F(RunEndTest, TwoCollectedOrbsFlyOneByOne)
{
    expectPayout(2, 2, {"10", "11", "12"});
}

TEST_F(RunEndTest, SevenCollectedOrbsFlyAsTwoTwoAndThree)
{
    // Seven orbs share three sprites, 7 / 3 = 2 each, and the last also carries the remainder of
    // 1: 10 + 2 = 12, 12 + 2 = 14, 14 + 3 = 17.
    expectPayout(7, 3, {"10", "12", "14", "17"});
}

TEST_F(RunEndTest, ARewardPlatformPaysTwentyOrbsThatCountAsEarned)
{
    // This orb stays unpaid while the platform pays, so the balance below is 20 and not 21.
    collectOrbs(1);
    const Vec2 reward{BOT_X, 500.0f};
    scene->awardUnlockedOrbs(reward);
    EXPECT_EQ(game.getOrbs(), 20);
    const std::vector<const engine::Sprite*> orbs = flyingOrbs();
    ASSERT_EQ(orbs.size(), 4u);
    for (const engine::Sprite* orb : orbs) {
        EXPECT_EQ(orb->getLocalZOrder(), 5);
        // The flying sprites belong to the scene and the platform's place to the play layer, so
        // the start has to be converted between the two.
        EXPECT_EQ(orb->getPosition(), scene->getPlayLayer()->convertToWorldSpace(reward));
    }
    // No overlay is due here, so all 120 frames are run. Four sprites of five orbs each make the
    // steps.
    EXPECT_EQ(counterTexts(120, false), (Texts{"0", "5", "10", "15", "20"}));

    scene->awardCollectedOrbs(0.0f);
    EXPECT_EQ(counterTexts(600, true), (Texts{"20", "21"}));
    ASSERT_NE(overlay(), nullptr);
    // The 20 from the platform and the 1 collected are added up, although only the 1 was paid by
    // this last call.
    EXPECT_EQ(overlayText("earned-orbs"), "orbs earned: 21");
    EXPECT_EQ(game.getOrbs(), 21);
}

TEST_F(RunEndTest, TheRunEndsOnceWithTheGameOverMusicAndItsAchievements)
{
    // Each power-up is put right on the bot, so one frame is enough to take it. The achievement is
    // still locked after all five and is granted only as the run ends.
    for (int i = 0; i < 5; ++i) {
        addPowerUp(PowerUp::WING, bot->getPosition());
        runFrames(1);
    }
    ASSERT_FALSE(game.isAchievementUnlocked("angel"));
    scene->onEndGame(true);
    EXPECT_TRUE(game.isAchievementUnlocked("angel"));
    EXPECT_EQ(scene->getRunState(), GAME_OVER);
    EXPECT_EQ(hostCalls("keepScreenOn false"), 1);
    EXPECT_TRUE(soundStarted("Music Game Over.mp3"));
    ASSERT_NE(overlay(), nullptr);

    // Ending a finished run again, with either argument, must change nothing. The wait gives
    // delayed effects time to show up before the counts are checked.
    scene->onEndGame(true);
    scene->onEndGame(false);
    runSeconds(2.5);
    EXPECT_EQ(hostCalls("keepScreenOn false"), 1);
    EXPECT_EQ(hostCalls("refreshFBFriendsScore"), 1);
    EXPECT_EQ(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                            [](const engine::Node* child) { return child->getName() == GameOverLayer::NAME; }),
              1);
    EXPECT_EQ(game.getTotalgameOver(), 1);
}

TEST_F(RunEndTest, AFallStoresTheWholeRunInOneWriteThenPaysAndShowsTheOverlay)
{
    collectOrbs(2);
    // A score of 10, then down to the bottom of the screen.
    placeBot(BOT_X, H / 2.0f + 1000.0f, {0.0f, 0.0f});
    runFrames(1);
    ASSERT_EQ(scene->getScore(), 10);
    addGround(-50.0f);
    // Screen height 0 is converted into play layer coordinates, because the layer may have
    // scrolled with the climb.
    placeBot(BOT_X, scene->getPlayLayer()->convertToNodeSpace({BOT_X, 0.0f}).y, {0.0f, -150.0f});
    // Created after the pickups and the climb, so that the count covers the fall and what follows
    // it.
    testsupport::StoreWrites writes(install.settingsFile());
    runSeconds(1.0);
    ASSERT_EQ(scene->getRunState(), FALLEN);
    // All of it at the moment of the fall, in one write: a kill before it keeps nothing of the
    // run, a kill after it everything. The counter has not moved yet.
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(game.getOrbs(), 2);
    EXPECT_EQ(game.getHighScoreList(), std::vector<int>{10});
    EXPECT_EQ(game.getTotalgameOver(), 1);
    EXPECT_EQ(scene->getOrbsLabel()->getString(), "0");

    runSeconds(0.2);
    EXPECT_TRUE(flyingOrbs().size() == 2u);
    runSeconds(2.0);
    EXPECT_EQ(scene->getRunState(), GAME_OVER);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlayText("game-score"), "10");
    EXPECT_EQ(overlayText("high-score"), "best: 10");
    EXPECT_EQ(scene->getOrbsLabel()->getString(), "2");
    // Still the one write from the fall: neither the flight of the orbs nor the overlay adds
    // another.
    EXPECT_EQ(writes.count(), 1);

    install.restart();
    EXPECT_EQ(install.game().getOrbs(), 2);
    EXPECT_EQ(install.game().getHighScore(), 10);
    EXPECT_EQ(install.game().getTotalgameOver(), 1);
}

TEST_F(RunEndTest, TheCounterStopsAtTheLargestBalanceLikeTheBalance)
{
    constexpr int MOST = std::numeric_limits<int>::max();
    game.addOrbs(MOST - 5, false);
    scene->getOrbsLabel()->setString(std::to_string(MOST - 5));
    collectOrbs(7);
    scene->awardCollectedOrbs(0.0f);
    EXPECT_EQ(game.getOrbs(), MOST);
    // Seven orbs again fly as 2, 2 and 3. The last step would reach 2147483649, past the range of
    // int, and is held at 2147483647.
    EXPECT_EQ(counterTexts(600, true), (Texts{"2147483642", "2147483644", "2147483646", "2147483647"}));
    EXPECT_EQ(overlayText("total-coins"), "2147483647");
}

TEST_F(RunEndTest, AHatFoundInTheRunIsAnnouncedOverTheOverlay)
{
    // The bot first takes the horn on its way up, then drops onto a winged enemy. The assertion on
    // isHatFound() makes sure this counted as a find before the overlay is opened.
    addPowerUp(PowerUp::HORN, {BOT_X, 900.0f});
    placeBot(BOT_X, 850.0f, {0.0f, 100.0f});
    runFrames(5);
    addEnemy(WINGED_ENEMY, {BOT_X, 600.0f}, true);
    placeBot(BOT_X, 700.0f, {0.0f, -150.0f});
    runSeconds(1.0);
    ASSERT_TRUE(scene->isHatFound());

    scene->showGameOver(0.0f);
    const engine::Node* const fading = scene->getFadingLayer();
    ASSERT_EQ(fading->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<const ItemUnlocked*>(fading->getChildren().back()), nullptr);
    EXPECT_GT(fading->getLocalZOrder(), overlay()->getLocalZOrder());
}

TEST_F(RunEndTest, FriendsWithEqualScoresShareAMarker)
{
    game.setUserInfo("me", "Ada");
    host.fbConnected = true;
    reachScoresUpTo50();
    // Of these, 60 lies at height 6000, above the loaded 5000, and -5 is below zero, so neither
    // gets a marker. The other scores form the groups 40, 30 and 20.
    ASSERT_TRUE(writeFriendsScores({{60, "Far Away", "9"},
                                    {40, "Zoë Ångström", "1"},
                                    {40, "Bo Berg", "2"},
                                    {30, "Ada", "me"},
                                    {20, "Cy Cole", "4"},
                                    {20, "Di", "5"},
                                    {20, "Ed Eames", "6"},
                                    {20, "Flo", "7"},
                                    {-5, "Gus", "8"}}));
    scene->loadHighScores();
    const std::vector<Marker> placed = markers();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "Zoë Å. & Bo B.");
    // Height is 100 for each point above the middle of the screen, so 40 gives 4000. The label
    // starts 196 from the right edge and 100 further left for each added name: 296 for two names,
    // 396 for three.
    EXPECT_EQ(placed[0].position, Vec2(W - 296.0f, H / 2.0f + 4000.0f));
    EXPECT_FALSE(placed[0].ownScore);
    EXPECT_EQ(placed[1].text, "Your best");
    EXPECT_EQ(placed[1].position, Vec2(W - 196.0f, H / 2.0f + 3000.0f));
    EXPECT_TRUE(placed[1].ownScore);
    // Four friends share the 20, but a marker names three at most, so the fourth is left out.
    EXPECT_EQ(placed[2].text, "Cy C., Di, & Ed E.");
    EXPECT_EQ(placed[2].position, Vec2(W - 396.0f, H / 2.0f + 2000.0f));
    EXPECT_FALSE(placed[2].ownScore);
}

TEST_F(RunEndTest, WithoutFriendsScoresThePlayersOwnBestIsMarked)
{
    reachScoresUpTo50();
    scene->loadHighScores();
    EXPECT_TRUE(markers().empty());

    game.addScoreToScoreList(35);
    scene->loadHighScores();
    std::vector<Marker> placed = markers();
    ASSERT_EQ(placed.size(), 1u);
    // Without a friends' list the text is used as it is, in lower case; an own entry in the list
    // reads "Your best".
    EXPECT_EQ(placed[0].text, "your best");
    EXPECT_EQ(placed[0].position, Vec2(W - 196.0f, H / 2.0f + 3500.0f));
    EXPECT_TRUE(placed[0].ownScore);

    // Saved friends' scores count only while logged in; an empty or broken file counts as none.
    ASSERT_TRUE(writeFriendsScores({{20, "Cy Cole", "4"}}));
    // The first round has a valid file but no login, the second a login but a broken file. Both
    // must fall back to the player's own best.
    for (const bool connected : {false, true}) {
        host.fbConnected = connected;
        if (connected) install.dataDirectory().write(FRIENDS_SCORES_FILE, "broken");
        // Removes the markers of the previous load, which would otherwise be counted together with
        // the new ones.
        scene->getPlayLayer()->removeAllChildren();
        scene->loadHighScores();
        placed = markers();
        ASSERT_EQ(placed.size(), 1u) << connected;
        EXPECT_EQ(placed[0].text, "your best") << connected;
    }
}

TEST_F(RunEndTest, ABestBeyondTheLoadedLevelsGetsNoMarkerYet)
{
    StageHelper::getInstance()->setPosOffsetY(3000.0f);
    // A score of 31 lies at height 3100, just above the loaded 3000. Once the loaded height is
    // exactly 3100 the marker appears, so the limit itself is within reach.
    game.addScoreToScoreList(31);
    scene->loadHighScores();
    EXPECT_TRUE(markers().empty());
    StageHelper::getInstance()->setPosOffsetY(3100.0f);
    scene->loadHighScores();
    EXPECT_EQ(markers().size(), 1u);
}

} // namespace
