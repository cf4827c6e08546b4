/*
 * Closes a run: saves its result, plays the orb payout and shows the game-over overlay; it also
 * places the score markers in the play layer. Balance and on-screen counter are separate:
 * recordRun() changes the balance at once, and flyOrbsToCounter() afterwards replays the gain on
 * the label. awardCollectedOrbs() uses the returned arrival time to open the overlay when the last
 * orb has landed. recordRun() and onEndGame() each guard against repetition, because a hit, a fall
 * and the payout can reach them in turn.
 */
#include "game/gameplay/GamePlayScene.h"

#include "game/app/FriendScores.h"
#include "game/app/HostBridge.h"
#include "game/app/KUserDefault.h"
#include "game/app/KvoGame.h"
#include "game/data/StageHelper.h"
#include "game/gameplay/OrbPayout.h"
#include "game/gameplay/ScoreMarkers.h"
#include "game/objects/Bot.h"
#include "game/screens/ItemUnlocked.h"
#include "game/ui/GameOverLayer.h"
#include "game/ui/KvoLabel.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The contact code tests a platform's reward against its own constant of 20, while this one sets
// the amount paid, so change both together.
constexpr int REWARD_PLATFORM_ORBS = 20;
constexpr int REWARD_ORBS_Z_ORDER = 5;
// The collected orbs rise from below the screen, under the bot.
constexpr float COLLECTED_ORBS_START_Y = -50.0f;
constexpr float LABEL_POP_SCALE = 1.1f;
constexpr float FRAME_SECONDS = 1.0f / 30.0f;
constexpr const char* SHOW_GAME_OVER_KEY = "show game over";

constexpr float POINTS_PER_SCORE = 100.0f;
constexpr int SCORE_MARKER_Z_ORDER = 1;
constexpr float SCORE_MARKER_INSET = 196.0f;
constexpr float SCORE_MARKER_NAME_WIDTH = 100.0f;
constexpr float SCORE_MARKER_PICTURE_DROP = 25.0f;

} // namespace

// Sends one orb per portion and returns the seconds until the last one lands, 0 if none flies.
// Each orb carries the running total it will show: from 100 with portions 5 and 5, the label reads
// 105, then 110.
float GamePlayScene::flyOrbsToCounter(int total, const std::vector<int>& portions, const Vec2& start, int zOrder)
{
    float delay = 0.0f;
    float arrival = 0.0f;
    for (const int portion : portions) {
        // Like the balance itself, the counter stops at the largest number it can hold.
        total = static_cast<int>(std::min<std::int64_t>(std::int64_t{total} + portion, std::numeric_limits<int>::max()));
        // Without its picture the orb still flies, unseen, so the counter still steps up.
        Sprite* orb = Sprite::createWithSpriteFrameName("orb.png");
        if (orb == nullptr) orb = Sprite::create();
        // The portion is already in the total, so the next orb to land shows it as well.
        if (orb == nullptr) continue;
        orb->setPosition(start);
        addChild(orb, zOrder);
        const Vec2 rise = orbIcon->getPosition() - start;
        const float flight = getOrbFlightDuration(rise.y);
        // The label returns to normal size as an orb sets off and pops to 1.1 as it lands.
        const auto scaleCounter = [this](float scale) {
            return CallFunc::create([this, scale] {
                if (orbsLabel != nullptr) orbsLabel->setScale(scale);
            });
        };
        const auto landed = CallFunc::create([this, total] {
            game->playSound("Cluster_2.2.mp3");
            if (orbsLabel != nullptr) orbsLabel->setString(std::to_string(total));
        });
        orb->runAction(Sequence::create(
            {DelayTime::create(delay), scaleCounter(1.0f), MoveBy::create(flight, rise), scaleCounter(LABEL_POP_SCALE), landed}));
        // Taken before the delay grows, so it belongs to this orb. With gaps of 0.1 and a flight
        // of 1 second, the third orb lands at 1.2.
        arrival = delay + flight;
        delay += randomReal(FRAME_SECONDS, 5.0f * FRAME_SECONDS);
    }
    if (orbsLabel != nullptr) {
        // Waits one frame past the last landing, so that the reset comes after the final pop.
        orbsLabel->runAction(Sequence::create({DelayTime::create(arrival + FRAME_SECONDS), CallFunc::create([this] {
            orbsLabel->setScale(1.0f);
        })}));
    }
    return arrival;
}

void GamePlayScene::recordRun()
{
    // A hit or a fall records the run at once; the calls from the payout and onEndGame() then do
    // nothing.
    if (runRecorded) return;
    runRecorded = true;
    // One write for all of it: a kill at any moment keeps the whole run or none of it.
    const KUserDefault::Batch oneWrite;
    // Must be read before the orbs are added: with 200 saved and 30 collected, the counter has to
    // start at 200, not 230.
    balanceBeforePayout = game->getOrbs();
    if (orbsCollected > 0) game->addOrbs(orbsCollected, false);
    checkAchievements();
    // After the achievements: the count of finished runs they test is that of the runs before.
    game->addScoreToScoreList(score);
    game->incrTotalGameOver();
}

void GamePlayScene::awardCollectedOrbs(float)
{
    recordRun();
    if (orbsCollected <= 0) {
        // With no orbs to fly there is nothing to wait for.
        showGameOver(0.0f);
        return;
    }
    // The counter climbs from the balance before the payout; the animation shows the new total.
    const int before = balanceBeforePayout;
    // Without a bot the orbs rise along the middle of the screen.
    const Vec2 start{bot != nullptr ? bot->getPositionX() : visibleSize.width / 2.0f, COLLECTED_ORBS_START_Y};
    const float arrival = flyOrbsToCounter(before, getCollectedOrbPortions(orbsCollected), start, 0);
    scheduleOnce([this](float elapsed) { showGameOver(elapsed); }, arrival, SHOW_GAME_OVER_KEY);
}

void GamePlayScene::awardUnlockedOrbs(const Vec2& point)
{
    // Read before the payment, as the label's climb starts from the old balance.
    const int before = game->getOrbs();
    game->addOrbs(REWARD_PLATFORM_ORBS, false);
    // Kept apart from orbsCollected because it is already paid; recordRun() would otherwise add it
    // a second time.
    bonusOrbs += REWARD_PLATFORM_ORBS;
    // The point is in play layer coordinates but the orbs are children of the scene, so it is
    // converted through world space.
    flyOrbsToCounter(before, getRewardOrbPortions(), convertToNodeSpace(playLayer->convertToWorldSpace(point)),
                     REWARD_ORBS_Z_ORDER);
}

void GamePlayScene::onEndGame(bool payNow)
{
    // A second call would otherwise restart the music and could pay and show the overlay again.
    if (runState == GAME_OVER) return;
    recordRun();
    runState = GAME_OVER;
    NbKeepScreenOn(false);
    playMusicWithCrossFadeEffect("Music Game Over.mp3");
    // After a fall the contact code has scheduled the payout itself and passes false; after a hit
    // it passes true.
    if (payNow) awardCollectedOrbs(0.0f);
}

void GamePlayScene::showGameOver(float)
{
    // Both kinds of orbs are shown as one sum: 20 from a reward platform and 30 collected give 50.
    const ValueMap values{{GameOverLayer::GAME_SCORE, score}, {GameOverLayer::EARNED_ORBS, bonusOrbs + orbsCollected}};
    if (GameOverLayer* const overlay = GameOverLayer::create()) overlay->show(this, values);
    if (hatFound) {
        if (ItemUnlocked* const dialog = ItemUnlocked::createDialog(fadingLayer, "coonhat")) dialog->show();
    }
    NbFBRefreshFriendsScore();
}

void GamePlayScene::loadHighScores()
{
    // Markers only for the heights of the levels loaded now; later levels place their own.
    const int top = static_cast<int>(static_cast<float>(score) + stageHelper->getPosOffsetY() / POINTS_PER_SCORE);
    // Both ends count. With a score of 50 and an offset of 6000 points, top is 50 + 60 = 110, so
    // markers from 50 to 110 are placed.
    const auto isWithinReach = [this, top](int markerScore) { return score <= markerScore && markerScore <= top; };
    // The file is read if it exists and the player is connected; otherwise the list stays empty
    // and the player's own best is used below.
    const std::vector<FriendScore> friends =
        isFriendsScoresFileExist() && NbIsFBConnected() ? readFriendsScores() : std::vector<FriendScore>{};
    const float x = visibleSize.width - SCORE_MARKER_INSET;
    if (!friends.empty()) {
        for (const ScoreMarker& marker : groupScoreMarkers(friends, game->getUserFBId(), game->getLocalizedString("your_best"))) {
            // A marker in reach moves 100 points left for each appended name, making room for the
            // longer text.
            if (!isWithinReach(marker.score)) continue;
            addScoreMarker(marker.text, x - SCORE_MARKER_NAME_WIDTH * static_cast<float>(marker.appendedNames), marker.score,
                           marker.ownScore);
        }
        // Leaves even when no marker was in reach, so the single marker below is just for an empty
        // friends list.
        return;
    }
    const int best = game->getHighScore();
    // A best of 0 means there is no score worth marking.
    if (best != 0 && isWithinReach(best)) addScoreMarker(game->getLocalizedString("your_best"), x, best, true);
}

// One score step is 100 points of height, counted from mid-screen: at score 50, a marker for 60
// sits 1000 points above the middle.
void GamePlayScene::addScoreMarker(const std::string& text, float x, int markerScore, bool ownScore)
{
    // Where the score will read markerScore.
    const float y = visibleSize.height / 2.0f + static_cast<float>(markerScore - score) * POINTS_PER_SCORE;
    if (KvoLabel* const label = KvoLabel::create(text, 25.0f, LABEL_TYPE_NEW_TTF)) {
        label->setHorizontalAlignment(TextHAlignment::LEFT);
        label->setAnchorPoint({0.0f, 0.5f});
        label->setColor(82, 21, 43);
        label->enableOutline({255, 255, 255, 255}, 2);
        label->setPosition(x, y);
        playLayer->addChild(label, SCORE_MARKER_Z_ORDER);
    }
    // Label and picture are created independently, so one still appears if the other cannot be
    // made.
    if (Sprite* const picture = Sprite::createWithSpriteFrameName(ownScore ? "you-high-score.png" : "friend-high-score.png")) {
        // Anchored at its right edge, the picture ends flush with the screen whatever its width.
        picture->setAnchorPoint({1.0f, 0.5f});
        picture->setOpacity(127);
        picture->setPosition(visibleSize.width, y - SCORE_MARKER_PICTURE_DROP);
        playLayer->addChild(picture, SCORE_MARKER_Z_ORDER);
    }
}
