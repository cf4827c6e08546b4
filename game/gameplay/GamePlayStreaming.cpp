/*
 * Fills the play layer with a level's stages and carries the run from one level to the next.
 * loadLevel picks maps one after another and hands each to loadStage, which creates its platforms,
 * enemies and orbs and then sets power-ups on free platform tops. The stage helper's Y offset
 * grows with each loaded stage, so at the end it gives the height for the cloud band and the
 * contact line above the level. When a bot in play touches that line, startNewLevel runs after a
 * delay: it clears the old level, loads the next one and rebuilds the launch scene. The list of
 * current stage objects covers one stage at a time, and power-up placement depends on that.
 */
#include "game/gameplay/GamePlayScene.h"

#include "game/data/LevelHelper.h"
#include "game/data/StageHelper.h"
#include "game/objects/Bot.h"
#include "game/objects/Enemy.h"
#include "game/objects/Orb.h"
#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Level 1 always opens with this map; from level 4 on a level closes with the map after its set.
constexpr int FIRST_STAGE_MAP = 25;
constexpr int FIRST_CLOSING_MAP_LEVEL = 4;
// Stage maps are outside input: a level stops drawing maps after this many failed loads and
// never draws a map again that failed in it, so a broken set ends the level early instead of
// looping.
constexpr int MAX_FAILED_MAP_LOADS = 10;
// The stages of the first level of a start or a transition that lose their enemies and drop in.
constexpr int OPENING_STAGES = 2;
constexpr int CLOSING_REWARD_ORBS = 20;
constexpr int HAT_GROUP = 8;
// Score at the top of the loaded levels moves the sky on; level 5's counts from the current score.
constexpr int THRESHOLD_FROM_SCORE_LEVEL = 5;

constexpr int Z_LEVEL_OBJECT = 0;
constexpr int Z_ORB = 3;
constexpr int Z_CLOUD_BAND = 3;
constexpr int Z_TRANSITION_LINE = 0;
constexpr int Z_NEW_LEVEL_FLASH = 3;

// The band starts this far below the top of the loaded stages, so its lower edge overlaps the last
// one.
constexpr float CLOUD_BAND_DROP = 100.0f;
constexpr double TRANSITION_LINE_HEIGHT = 0.4;
// Shared by the wait after the line is touched, the wait before the run is READY again and the
// time the white flash stays solid.
constexpr float NEW_LEVEL_DELAY = 1.0f;
constexpr const char* REMOVE_POWERUP_KEY = "remove powerup";
constexpr const char* START_NEW_LEVEL_KEY = "start new level";

bool contains(const std::vector<int>& numbers, int number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// A uniformly drawn map number from 1 to `sequences` that has not failed; 0 when none is left.
int drawStageMap(int sequences, std::vector<int> failed)
{
    // Numbers outside the drawn range, such as a failed closing map (sequences + 1), must go
    // first, or they would lower the count of maps left.
    failed.erase(std::remove_if(failed.begin(), failed.end(), [sequences](int map) { return map < 1 || map > sequences; }),
                 failed.end());
    // Ascending order is needed by the stepping loop below, which compares each failed number with
    // the already shifted result.
    std::sort(failed.begin(), failed.end());
    const int left = sequences - static_cast<int>(failed.size());
    if (left < 1) return 0;
    // The k-th map that has not failed: step over every failed number at or below it.
    int map = randomInt(1, left);
    // With 5 sequences and maps 2 and 4 failed, 3 are left: a draw of 1 stays 1, a draw of 2 steps
    // over 2 to 3, and a draw of 3 steps over 2 and 4 to 5.
    for (const int broken : failed) {
        if (broken <= map) ++map;
    }
    return map;
}

} // namespace

void GamePlayScene::loadLevel(int level, bool first)
{
    // Levels past the highest one with maps reuse that level's data.
    const int dataLevel = std::clamp(level, 1, StageHelper::HIGHEST_MAP_LEVEL);
    // The count restarts for each level because loadStage uses it as the zero-based index that the
    // three power-up stage numbers are compared with.
    stageHelper->setLoadedStageCount(0);
    orbMagnetStageNumber = levelHelper->getPowerupStageIdx(dataLevel, "orb");
    hornStageNumber = levelHelper->getPowerupStageIdx(dataLevel, "horn");
    wingStageNumber = levelHelper->getPowerupStageIdx(dataLevel, "wing");
    const int sequences = levelHelper->getTotalSequences(dataLevel);
    const int stages = levelHelper->getTotalStages(dataLevel);

    std::vector<int> failedMaps;
    // Tells the first attempt from the first stage: if the opening map fails, the loaded count is
    // still 0, but the next pass must draw another map.
    bool firstPass = true;
    while (stageHelper->getLoadedStageCount() < stages && static_cast<int>(failedMaps.size()) < MAX_FAILED_MAP_LOADS) {
        const int count = stageHelper->getLoadedStageCount();
        const int closingMap = sequences + 1;
        int map = 0;
        if (firstPass && dataLevel == 1) {
            map = FIRST_STAGE_MAP;
        } else if (dataLevel >= FIRST_CLOSING_MAP_LEVEL && count + 1 == stages && !contains(failedMaps, closingMap)) {
            map = closingMap;
            // Stays set until loadPlatform meets a JUMPY platform, which takes the reward and
            // clears it.
            rewardPending = true;
        } else {
            map = drawStageMap(sequences, failedMaps);
        }
        firstPass = false;
        if (map == 0) break;
        if (!stageHelper->loadStageJSON(dataLevel, map)) {
            failedMaps.push_back(map);
            continue;
        }
        loadStage(dataLevel, map);
        // Raised only after a successful load, so the offset is the top of everything loaded so
        // far and a failed map leaves no gap.
        stageHelper->setPosOffsetY(stageHelper->getPosOffsetY() + stageHelper->getStageSize(dataLevel, map).height);
        // loadStage has already raised the count, so this holds once, right after the second
        // stage, when only the opening stages have been loaded by this call.
        if (first && stageHelper->getLoadedStageCount() == OPENING_STAGES) liftOpeningStages();
    }

    // The same 100 points of climb per point of score that updateElevation uses: an offset of 4800
    // gives 48.
    const float offsetScore = stageHelper->getPosOffsetY() / 100.0f;
    if (dataLevel == THRESHOLD_FROM_SCORE_LEVEL) {
        // At a score of 230 and an offset of 6000 the threshold becomes 290. Levels above 5 leave
        // the thresholds as they are.
        atmosphereThresholds[4] = static_cast<int>(static_cast<float>(score) + offsetScore);
    } else if (dataLevel < THRESHOLD_FROM_SCORE_LEVEL) {
        atmosphereThresholds[static_cast<std::size_t>(dataLevel - 1)] = static_cast<int>(offsetScore);
    }
}

// Raises what the opening stages hold by half a screen and collects it in reboundList for the
// later drop. All of it moves by the same amount, so power-ups keep their place on their
// platforms.
void GamePlayScene::liftOpeningStages()
{
    // Enemies are gathered first and removed afterwards, because removing a child while looping
    // over the children would disturb the loop.
    std::vector<Node*> enemies;
    for (Node* const child : playLayer->getChildren()) {
        if (child->getTag() == TAG_ENEMY) {
            enemies.push_back(child);
        } else {
            child->setPositionY(child->getPositionY() + visibleSize.height / 2.0f);
            reboundList.pushBack(child);
        }
    }
    for (Node* const enemy : enemies) {
        currentStageObjects.eraseObject(enemy);
        playLayer->removeChild(enemy, true);
    }
}

void GamePlayScene::loadStage(int dataLevel, int stage)
{
    // Power-up placement must see this stage's objects only, so the previous stage's are dropped
    // from the list here; they stay in the play layer.
    currentStageObjects.clear();
    const int layers = stageHelper->getTotalObjectTypes(dataLevel, stage);
    for (int layer = 0; layer < layers; ++layer) {
        const std::string type = stageHelper->getObjectProperty(dataLevel, stage, layer, "Type").asString();
        const int objects = stageHelper->getTotalObjects(dataLevel, stage, layer);
        for (int object = 0; object < objects; ++object) {
            if (type == "platform") {
                loadPlatform(dataLevel, stage, layer, object);
            } else if (type == "enemy") {
                loadEnemy(dataLevel, stage, layer, object);
            } else if (type == "orb") {
                loadOrb(dataLevel, stage, layer, object);
            }
        }
    }

    // Power-ups come after all the map's objects, since a free spot can only be judged once every
    // platform, enemy and orb is in the list. The index is zero-based: the first stage of a level
    // is 0.
    const int index = stageHelper->getLoadedStageCount();
    if (index == orbMagnetStageNumber) loadPowerUp(PowerUp::ORB_MAGNET);
    if (index == hornStageNumber) loadPowerUp(PowerUp::HORN);
    if (index == wingStageNumber) loadPowerUp(PowerUp::WING);
    stageHelper->setLoadedStageCount(index + 1);
}

void GamePlayScene::loadPlatform(int dataLevel, int stage, int layer, int object)
{
    // A platform the map describes badly (no picture, unknown kind, no top edge) is left out.
    Platform* const platform = Platform::create(dataLevel, stage, layer, object);
    if (platform == nullptr) return;
    platform->setTag(TAG_PLATFORM);
    playLayer->addChild(platform, Z_LEVEL_OBJECT);
    currentStageObjects.pushBack(platform);
    // Only the first JUMPY platform met while the reward is pending gets the orbs.
    if (rewardPending && platform->getType() == Platform::JUMPY) {
        platform->setRewardOrbs(CLOSING_REWARD_ORBS);
        rewardPending = false;
    }
}

void GamePlayScene::loadOrb(int dataLevel, int stage, int layer, int object)
{
    Orb* const orb = Orb::create(dataLevel, stage, layer, object, powerUpType == PowerUp::ORB_MAGNET);
    if (orb == nullptr) return;
    orb->setTag(TAG_ORB);
    playLayer->addChild(orb, Z_ORB);
    // This list keeps orbs across stages until the level is cleared, while currentStageObjects is
    // emptied at every stage.
    stageOrbs.pushBack(orb);
    currentStageObjects.pushBack(orb);
}

void GamePlayScene::loadEnemy(int dataLevel, int stage, int layer, int object)
{
    const std::string texture = stageHelper->getObjectProperty(dataLevel, stage, layer, "Texture").asString();
    bool wearsHat = false;
    if (texture == Enemy::WINGED_TEXTURE) {
        // One winged enemy in every group of eight wears the raccoon hat, counted across levels.
        wingedEnemyCounter = (wingedEnemyCounter + 1) % HAT_GROUP;
        // A new slot is drawn as each group starts, before the comparison, so the group's first
        // enemy can win too. A slot of 3 gives the hat to the fourth winged enemy of that group.
        if (wingedEnemyCounter == 0) hatSlot = randomInt(0, HAT_GROUP - 1);
        wearsHat = wingedEnemyCounter == hatSlot;
    }
    Enemy* const enemy = Enemy::create(dataLevel, stage, layer, object, wearsHat);
    if (enemy == nullptr) return;
    enemy->setTag(TAG_ENEMY);
    playLayer->addChild(enemy, Z_LEVEL_OBJECT);
    currentStageObjects.pushBack(enemy);
}

void GamePlayScene::loadPowerUp(PowerUp::TYPE type)
{
    const std::optional<Rect> place = generatePlaceForPowerup(PowerUp::getSizeOfType(type), 0);
    if (!place) {
        // With no free spot the power-up is put off by one stage: a horn due at index 4 becomes
        // due at 5, and loadStage tries again there. After the last stage of a level it is lost,
        // as loadLevel sets the numbers afresh.
        ++(this->*powerupStageNumber(type));
        return;
    }
    PowerUp* const pickup = PowerUp::create(type);
    if (pickup == nullptr) return;
    pickup->setTag(TAG_POWERUP);
    pickup->setPosition(place->getMidX(), place->getMidY());
    playLayer->addChild(pickup, Z_LEVEL_OBJECT);
    currentStageObjects.pushBack(pickup);
    pickup->setAnimation(0, "animation", true);
}

// Gives a pointer to the member rather than its value, so the same choice serves loadPowerUp,
// which raises the number, and the const getter. Any type other than ORB_MAGNET and HORN maps to
// the wing's number.
int GamePlayScene::* GamePlayScene::powerupStageNumber(PowerUp::TYPE type)
{
    switch (type) {
    case PowerUp::ORB_MAGNET:
        return &GamePlayScene::orbMagnetStageNumber;
    case PowerUp::HORN:
        return &GamePlayScene::hornStageNumber;
    default:
        return &GamePlayScene::wingStageNumber;
    }
}

int GamePlayScene::getPowerupStageNumber(PowerUp::TYPE type) const
{
    return this->*powerupStageNumber(type);
}

// Only STATIC and BREAKING platforms of the current stage can carry a power-up.
std::vector<Platform*> GamePlayScene::getPowerupPlatforms() const
{
    std::vector<Platform*> platforms;
    for (Node* const node : currentStageObjects) {
        if (node->getTag() != TAG_PLATFORM) continue;
        auto* const platform = dynamic_cast<Platform*>(node);
        if (platform != nullptr && (platform->getType() == Platform::STATIC || platform->getType() == Platform::BREAKING)) {
            platforms.push_back(platform);
        }
    }
    // Lowest first, by the exchange sort the placement has always used (it decides which of two
    // platforms at the same height comes first).
    for (std::size_t i = 0; i + 1 < platforms.size(); ++i) {
        for (std::size_t j = i + 1; j < platforms.size(); ++j) {
            if (platforms[i]->getPositionY() > platforms[j]->getPositionY()) std::swap(platforms[i], platforms[j]);
        }
    }
    return platforms;
}

std::optional<Rect> GamePlayScene::generatePlaceForPowerup(const Size& size, int n) const
{
    // Up through the eligible platforms from the n-th until one has a free spot on top; a loop,
    // not a recursion, since a map may hold any number of platforms.
    const std::vector<Platform*> platforms = getPowerupPlatforms();
    for (std::size_t i = static_cast<std::size_t>(std::max(n, 0)); i < platforms.size(); ++i) {
        const Rect box = platforms[i]->getBoundingBox();
        // Centred on the platform with its bottom on the top edge: a box from x 100 to 180 and a
        // width of 40 give a spot from 120 to 160.
        const Rect candidate{box.getMidX() - size.width / 2.0f, box.getMaxY(), size.width, size.height};
        if (!isPlaceTaken(candidate, platforms[i])) return candidate;
    }
    return std::nullopt;
}

bool GamePlayScene::isPlaceTaken(const Rect& place, const Node* standingOn) const
{
    for (Node* const node : currentStageObjects) {
        // The platform underneath touches the spot along its top edge, so it must not count as an
        // obstacle.
        if (node == standingOn) continue;
        Rect taken = node->getBoundingBox();
        // A moving platform sweeps its whole band across the screen.
        const auto* const platform = dynamic_cast<const Platform*>(node);
        if (node->getTag() == TAG_PLATFORM && platform != nullptr && platform->getType() == Platform::MOVING) {
            taken = Rect{0.0f, taken.getMinY(), visibleSize.width, taken.size.height};
        }
        if (taken.intersectsRect(place)) return true;
    }
    return false;
}

// Closes the level with a cloud band, a filler above it and an invisible contact line. It must run
// after the stages are loaded, because their final offset decides the height.
void GamePlayScene::createCloudTranstionRegion()
{
    const float offset = stageHelper->getPosOffsetY();
    Sprite* band = Sprite::create("cloud-transition.png");
    // Without the picture an empty sprite stands in, so the filler and the line can still be
    // placed from its position and size.
    if (band == nullptr) band = Sprite::create();
    band->setAnchorPoint({0.0f, 0.0f});
    band->setPosition(0.0f, offset - CLOUD_BAND_DROP);
    playLayer->addChild(band, Z_CLOUD_BAND);
    const float bandY = band->getPositionY();
    const float bandHeight = band->getContentSize().height;

    Sprite* const filler = Sprite::create();
    filler->setTextureRect({0.0f, 0.0f, visibleSize.width, 1.5f * visibleSize.height});
    filler->setAnchorPoint({0.0f, 0.0f});
    // One point of overlap keeps a seam from showing between band and filler.
    filler->setPosition(0.0f, bandY + bandHeight - 1.0f);
    playLayer->addChild(filler, Z_CLOUD_BAND);

    Node* const line = Node::create();
    // Starting two screen widths to the left and running for five, the line also catches a bot
    // beyond either side. With an offset of 5000 and a band 300 high, the band starts at 4900 and
    // the line lies at 5020.
    line->setPosition(-2.0f * visibleSize.width,
                      static_cast<float>(static_cast<double>(bandY) + TRANSITION_LINE_HEIGHT * static_cast<double>(bandHeight)));
    PhysicsBody* const body =
        PhysicsBody::createEdgeSegment({0.0f, 0.0f}, {5.0f * visibleSize.width, 0.0f}, PhysicsMaterial{1.0f, 0.0f, 1.0f}, 1.0f);
    if (body != nullptr) {
        body->setDynamic(false);
        body->setContactTestBitmask(PhysicsBody::ALL_BITS);
        line->setPhysicsBody(body);
    }
    playLayer->addChild(line, Z_TRANSITION_LINE, TAG_TRANSITION_LAYER);
}

bool GamePlayScene::onBotContactWithTransitionLayer(PhysicsContact&)
{
    // Only a bot in play moves on: a struck bot thrown through the line still falls to its end.
    if (runState != PLAYING) return false;
    // Stops updateElevation from counting the climb until clearOldLevelInfo resets the flag.
    inTransition = true;
    // The line goes at once, so it cannot start a second transition during the delay.
    playLayer->removeChildByTag(TAG_TRANSITION_LAYER, true);
    if (powerUpType != PowerUp::NONE) {
        scheduleOnce([this](float) { deactivateCurrentPowerUp(); }, NEW_LEVEL_DELAY, REMOVE_POWERUP_KEY);
    }
    scheduleOnce([this](float elapsed) { startNewLevel(elapsed); }, NEW_LEVEL_DELAY, START_NEW_LEVEL_KEY);
    return false;
}

void GamePlayScene::startNewLevel(float)
{
    // A bot struck in the second after the line falls to the end of its run instead.
    if (runState != PLAYING) return;
    runState = LOADING;
    physicsSpeed = 0.0f;
    // Clearing must come before preloading, since it empties the whole play layer, and loadBot
    // must come after it, since it drops the old bot.
    clearOldLevelInfo();
    preloadNewLevel();
    loadHighScores();

    ColorLayer* const flash = ColorLayer::create({255, 255, 255, 255}, visibleSize.width, visibleSize.height);
    playLayer->addChild(flash, Z_NEW_LEVEL_FLASH);

    loadBot();
    if (Sprite* const clouds = Sprite::create("launch-clouds.png")) {
        clouds->setAnchorPoint({0.0f, 0.0f});
        clouds->setPosition(0.0f, 0.0f);
        playLayer->addChild(clouds, Z_LEVEL_OBJECT, LAUNCH_CLOUDS_NAME);
    }
    Node* const mound = createLaunchMound();
    placeBelowLaunchMound(mound);

    // The mound is looked up by tag when the delay ends instead of being captured, so the callback
    // does not rely on an old pointer. Only then does the run become READY.
    runAction(Sequence::create({DelayTime::create(NEW_LEVEL_DELAY), CallFunc::create([this] {
                                    if (Node* const risingMound = playLayer->getChildByTag(TAG_LAUNCH_MOUND)) {
                                        riseOntoLaunchMound(risingMound);
                                    }
                                    showObjectsReboundAnimation(0.0f);
                                    runState = READY;
                                })}));
    flash->runAction(Sequence::create({DelayTime::create(NEW_LEVEL_DELAY), FadeOut::create(1.0f)}));
}

void GamePlayScene::preloadNewLevel()
{
    const int next = levelHelper->getLastLoadedLevel() + 1;
    changeAtmosphereBackground(next);
    // Stages of a new level start half a screen up; this must be set before loadLevel, which adds
    // each stage's height to it.
    stageHelper->setPosOffsetY(visibleSize.height / 2.0f);
    loadLevel(next, true);
    levelHelper->setLastLoadedLevel(next);
    createCloudTranstionRegion();
}

void GamePlayScene::clearOldLevelInfo()
{
    reboundList.clear();
    stageOrbs.clear();
    currentStageObjects.clear();
    if (bot != nullptr) bot->stopAllActions();
    playLayer->removeAllChildrenWithCleanup(true);
    // Removing the children took the bot out of the scene, so both pointers are reset;
    // updateGameLayerPosition does nothing while bot is null.
    bot = nullptr;
    botBody = nullptr;

    for (Sprite* const parallax : parallaxList) parallax->removeFromParentAndCleanup(true);
    parallaxList.clear();
    // From the first transition on, moveParallaxLayer creates star fields only, whatever picture
    // it draws.
    starsOnly = 1;

    playLayer->setPositionY(0.0f);
    // Camera offset and both heights are reset together while the score stays. If previousHeight
    // kept a value of 200, the next elevation update would take about 200 off the score.
    cameraOffset = 0.0f;
    height = 0;
    previousHeight = 0;
    inTransition = false;
}
