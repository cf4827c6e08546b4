/*
 * Builds levels from small maps written by each test and checks which stages come out and what
 * stands in them. A test writes level data and map files first, then calls loadLevel on the scene,
 * and finally reads the objects back from the play layer. The stage offset, the pending orb
 * reward, the hat count and the power-up's stage carry over between stages or builds, so tests
 * clear the layer, reset the offset or seed the random numbers where the result depends on it.
 * Repeated builds cover the stages that are drawn at random.
 */
#include "StageMapsFixture.h"

#include "game/objects/Enemy.h"
#include "game/objects/Orb.h"
#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"

#include "engine/core/Random.h"
#include "engine/scene/Layer.h"

#include <algorithm>
#include <set>

namespace {

using engine::Vec2;

// Every map marks itself by the x of its one platform: 100 per data level above 1, 10 per map.
float markerOf(int dataLevel, int map)
{
    // Markers of different levels can coincide: level 1 with map 25 gives 250, and so would level
    // 3 with map 5. A marker can therefore be read back only when its data level is known.
    return 100.0f * static_cast<float>(dataLevel - 1) + 10.0f * static_cast<float>(map);
}

class LevelStreamingTest : public StageMapsTest {
protected:
    void SetUp() override
    {
        StageMapsTest::SetUp();
        scene = enter(SHOW_HOME);
        ASSERT_NE(scene, nullptr);
        // The offset grows by STAGE_HEIGHT for each stage loaded. Starting from zero makes the
        // heights and totals expected below exact.
        stages->setPosOffsetY(0.0f);
    }

    engine::Layer& playLayer() const { return *scene->getPlayLayer(); }

    // The platforms of the play layer, lowest first.
    std::vector<Platform*> platformsByHeight() const
    {
        // Sorts by getPosY, the place where a platform comes to rest, not by its current y. At an
        // animated start the lower stages hang half a screen too high until they drop, which could
        // mix up the order. Platforms of equal height keep their order in the layer.
        std::vector<Platform*> found = childrenOf<Platform>(playLayer());
        std::stable_sort(found.begin(), found.end(),
                         [](const Platform* a, const Platform* b) { return a->getPosY() < b->getPosY(); });
        return found;
    }

    // The maps a level was built from, bottom to top, read from their markers.
    std::vector<int> mapsOfLevel(int level, int dataLevel)
    {
        // Without clearing, platforms of an earlier build would be read as part of this level. The
        // offset is left alone, so repeated builds stack higher and higher; the markers use x and
        // are not affected.
        playLayer().removeAllChildrenWithCleanup(true);
        scene->loadLevel(level, false);
        std::vector<int> maps;
        for (const Platform* platform : platformsByHeight()) {
            // For data level 2 and map 3 the platform stands at x 130; less the level's 100 that
            // leaves 30, which is map 3. Rounding keeps a small float error from turning 2.999
            // into 2. The result holds one entry per stage because each of these maps has one
            // platform.
            maps.push_back(static_cast<int>(std::lround((platform->getPositionX() - markerOf(dataLevel, 0)) / 10.0f)));
        }
        return maps;
    }

    GamePlayScene* scene = nullptr;
};

TEST_F(LevelStreamingTest, LevelsDrawTheirMapsWithAFixedOpeningAndClosing)
{
    // Each level draws from a set of two maps and has three stages. Map 3, just past the set, is
    // the closing map from level 4 on, and map 25 is the opening map of level 1.
    writeLevels({level(2, 3), level(2, 3), level(2, 3), level(2, 3), level(2, 3), level(2, 3)});
    for (int dataLevel = 1; dataLevel <= 6; ++dataLevel) {
        for (int map : {1, 2, 3, 25}) writeMap(dataLevel, map, {platforms("static", {{markerOf(dataLevel, map), 200.0f}})});
    }

    struct Case {
        int level;
        int dataLevel;
        int opening;  // 0: drawn from the set
        int closing;
    };
    // Levels beyond the last one written reuse its data, so levels 7 and 12 are read with the
    // markers of data level 6.
    for (const Case& c : {Case{1, 1, 25, 0}, Case{2, 2, 0, 0}, Case{3, 3, 0, 0}, Case{4, 4, 0, 3}, Case{5, 5, 0, 3},
                          Case{6, 6, 0, 3}, Case{7, 6, 0, 3}, Case{12, 6, 0, 3}}) {
        // Repeated because the draws are random: a fixed stage has to come out the same in all
        // four builds, and a drawn one has to stay within the set.
        for (int build = 0; build < 4; ++build) {
            const std::vector<int> maps = mapsOfLevel(c.level, c.dataLevel);
            ASSERT_EQ(maps.size(), 3u) << "level " << c.level;
            for (std::size_t i = 0; i < maps.size(); ++i) {
                const int fixed = i == 0 ? c.opening : (i == 2 ? c.closing : 0);
                if (fixed != 0) {
                    EXPECT_EQ(maps[i], fixed) << "level " << c.level << " stage " << i;
                } else {
                    EXPECT_TRUE(maps[i] == 1 || maps[i] == 2) << "level " << c.level << " stage " << i << ": " << maps[i];
                }
            }
        }
    }
    // The count covers the last level built alone, while the offset has run on through all eight
    // cases, four builds each, three stages each: 96 stages.
    EXPECT_EQ(stages->getLoadedStageCount(), 3);
    EXPECT_EQ(stages->getPosOffsetY(), 8 * 4 * 3 * STAGE_HEIGHT);
}

TEST_F(LevelStreamingTest, TheClosingStagePaysTwentyOrbsOnTheNextJumpyPlatform)
{
    // With one map to draw from and two stages, the lower stage is map 1 and the closing stage is
    // map 2, so no seed is needed.
    writeLevels({level(1, 2), level(1, 2), level(1, 2), level(1, 2), level(1, 2)});
    writeMap(4, 1, {platforms("jumpy", {{100.0f, 100.0f}})});
    writeMap(4, 2, {platforms("static", {{100.0f, 50.0f}}), platforms("jumpy", {{100.0f, 150.0f}, {400.0f, 300.0f}})});
    scene->loadLevel(4, false);
    std::vector<int> rewards;
    for (const Platform* platform : platformsByHeight()) rewards.push_back(platform->getRewardOrbs());
    // From the bottom: the jumpy platform of the first stage, then the static one and the two
    // jumpy ones of the closing stage. The reward skips the static platform, goes to the lower of
    // the two jumpy ones and is then used up.
    EXPECT_EQ(rewards, (std::vector<int>{0, 0, 20, 0}));
    EXPECT_FALSE(scene->isRewardPending());

    // A closing stage without a jumpy platform hands the reward on to the next one loaded.
    writeMap(5, 1, {platforms("jumpy", {{100.0f, 100.0f}})});
    writeMap(5, 2, {platforms("static", {{100.0f, 100.0f}})});
    playLayer().removeAllChildrenWithCleanup(true);
    scene->loadLevel(5, false);
    EXPECT_TRUE(scene->isRewardPending());
    for (const Platform* platform : platformsByHeight()) EXPECT_EQ(platform->getRewardOrbs(), 0);
    playLayer().removeAllChildrenWithCleanup(true);
    // The next stage loaded is the first stage of this second build, so its jumpy platform takes
    // the reward left over from the build before.
    scene->loadLevel(5, false);
    rewards.clear();
    for (const Platform* platform : platformsByHeight()) rewards.push_back(platform->getRewardOrbs());
    EXPECT_EQ(rewards, (std::vector<int>{20, 0}));
}

TEST_F(LevelStreamingTest, TheOpeningStagesOfAStartLoseTheirEnemiesAndDropIntoPlace)
{
    writeLevels({level(1, 3)});
    // The opening map and the drawn map hold the same objects, so each of the three stages brings
    // one platform, one enemy and one orb.
    for (int map : {1, 25}) {
        writeMap(1, map, {platforms("static", {{100.0f, 100.0f}}), enemies(Enemy::WINGED_TEXTURE, {{300.0f, 250.0f}}),
                          orbs({{500.0f, 300.0f}})});
    }

    // The ordinary build comes first as the yardstick: all three enemies are there and nothing
    // waits to drop.
    for (const bool first : {false, true}) {
        playLayer().removeAllChildrenWithCleanup(true);
        stages->setPosOffsetY(H / 2.0f);
        scene->loadLevel(1, first);
        const std::vector<Enemy*> found = childrenOf<Enemy>(playLayer());
        const std::vector<Platform*> placed = platformsByHeight();
        ASSERT_EQ(placed.size(), 3u);
        if (!first) {
            EXPECT_EQ(found.size(), 3u);
            EXPECT_TRUE(scene->getReboundList().empty());
            continue;
        }
        // Only the third stage keeps its enemy; the objects below hang half a screen high.
        ASSERT_EQ(found.size(), 1u);
        // The build began at H / 2, so the third stage starts two stage heights above that.
        EXPECT_GT(found.front()->getPosY(), H / 2.0f + 2.0f * STAGE_HEIGHT);
        // Two lowered stages with a platform and an orb each make four; their enemies are gone and
        // the third stage is not in the list.
        EXPECT_EQ(scene->getReboundList().size(), 4u);
        // Taking off the half screen by which a node hangs gives its resting height, which must
        // lie below the third stage.
        for (engine::Node* node : scene->getReboundList()) EXPECT_LT(node->getPositionY() - H / 2.0f, H / 2.0f + 2.0f * STAGE_HEIGHT);
        EXPECT_EQ(placed[0]->getPositionY(), placed[0]->getPosY() + H / 2.0f);
        EXPECT_EQ(placed[1]->getPositionY(), placed[1]->getPosY() + H / 2.0f);
        EXPECT_EQ(placed[2]->getPositionY(), placed[2]->getPosY());

        scene->showObjectsReboundAnimation(0.0f);
        // Time enough for the drop to end. Every platform must then stand exactly at its resting
        // height, including the one that did not move.
        testsupport::runSeconds(1.1);
        for (const Platform* platform : placed) EXPECT_EQ(platform->getPositionY(), platform->getPosY());
    }
}

TEST_F(LevelStreamingTest, OneWingedEnemyInEveryEightWearsTheHat)
{
    writeLevels({level(1, 1), level(1, 1)});
    std::vector<Vec2> spots;
    // Twelve is not a multiple of eight, so the second group of eight begins in one build and ends
    // in the next.
    for (int i = 0; i < 12; ++i) spots.push_back({50.0f * static_cast<float>(i), 100.0f});
    writeMap(2, 1, {enemies(Enemy::WINGED_TEXTURE, spots), enemies("enemy_spiral.png", {{100.0f, 300.0f}, {300.0f, 300.0f}})});

    std::set<long> slots;
    for (unsigned int seed = 1; seed <= 6; ++seed) {
        // Fixed seeds make the draws repeatable from run to run.
        engine::seedRandom(seed);
        playLayer().removeAllChildrenWithCleanup(true);
        // Two builds of twelve: the count of eight runs on across stages and levels.
        scene->loadLevel(2, false);
        scene->loadLevel(2, false);
        std::vector<bool> hats;
        for (const Enemy* enemy : childrenOf<Enemy>(playLayer())) {
            // The width of the winged enemy's picture tells the two kinds apart. The spiral
            // enemies stand in the same map to show that they neither wear the hat nor count
            // towards the eight.
            const bool winged = enemy->getContentSize().width == 117.0f;
            if (winged) {
                hats.push_back(enemy->getWearCoonhat());
            } else {
                EXPECT_FALSE(enemy->getWearCoonhat());
            }
        }
        ASSERT_EQ(hats.size(), 24u);
        // Two builds of twelve make three full groups, so each seed leaves the count at the start
        // of a new group and the next seed can be cut up in the same way. The second group holds
        // the last four enemies of one build and the first four of the other.
        for (auto group = hats.begin(); group != hats.end(); group += 8) {
            EXPECT_EQ(std::count(group, group + 8, true), 1) << "seed " << seed;
            // Notes the hat's place in its group, 0 to 7. Eighteen groups that all gave the same
            // place would mean that the slot is not drawn afresh.
            slots.insert(std::find(group, group + 8, true) - group);
        }
    }
    // Each group draws its own slot.
    EXPECT_GT(slots.size(), 1u);
}

TEST_F(LevelStreamingTest, APowerUpStandsOnTheLowestFreePlatformOrMovesToTheNextStage)
{
    // The wings are placed in every build of level 1; find a seed that puts them in its first stage.
    writeLevels({level(1, 2, 0, 0, 1)});
    unsigned int seed = 1;
    for (;; ++seed) {
        engine::seedRandom(seed);
        // The loop ends with seed at the first value that fits. Each case below seeds with it
        // again just before loading, so that loadLevel puts the wings in the first stage too.
        if (levels->getPowerupStageIdx(1, "wing") == 0) break;
    }
    const Vec2 low{0.0f, 100.0f};
    const Vec2 high{300.0f, 250.0f};
    const Vec2 nextStage{500.0f, 100.0f};

    struct Case {
        const char* what;
        std::vector<MapLayer> firstStage;
        int stage;       // where the wings end up, -1: nowhere
        Vec2 platform;   // the platform they stand on
    };
    // The lowest platform is at y 100. An orb 50 points above it and close by takes its room, and
    // so does a moving platform 50 points higher although it stands far off to the side. A static
    // platform at that same far spot does not. When the first stage has no room, the wings go to
    // the platform of the second.
    const std::vector<Case> cases = {
        {"room on the lowest platform", {platforms("static", {low, high})}, 0, low},
        {"a breaking platform counts too", {platforms("breaking", {low})}, 0, low},
        {"an orb on the lowest one", {platforms("static", {low, high}), orbs({{40.0f, 150.0f}})}, 0, high},
        {"no static or breaking platform", {platforms("spiky", {low}), platforms("jumpy", {high})}, 1, nextStage},
        {"an orb on the only one", {platforms("static", {low}), orbs({{40.0f, 150.0f}})}, 1, nextStage},
        {"a moving platform's band", {platforms("static", {low}), platforms("moving", {{600.0f, 150.0f}})}, 1, nextStage},
        {"a static platform beside it", {platforms("static", {low, {600.0f, 150.0f}})}, 0, low},
        {"no room in any stage", {platforms("spiky", {low})}, -1, {}},
    };
    for (const Case& c : cases) {
        writeMap(1, 25, c.firstStage);
        // The last case needs a second stage that refuses the wings as well, so its platform is
        // spiky there.
        writeMap(1, 1, {platforms(c.stage == -1 ? "spiky" : "static", {nextStage})});
        playLayer().removeAllChildrenWithCleanup(true);
        stages->setPosOffsetY(0.0f);
        engine::seedRandom(seed);
        scene->loadLevel(1, false);

        const std::vector<PowerUp*> pickups = childrenOf<PowerUp>(playLayer());
        // The stage number moves up by one whenever a stage has no room: it stays 0 when the first
        // stage takes the wings, is 1 for the second, and ends at 2, past the last stage, when
        // neither does.
        EXPECT_EQ(scene->getPowerupStageNumber(PowerUp::WING), c.stage == -1 ? 2 : c.stage) << c.what;
        if (c.stage == -1) {
            EXPECT_TRUE(pickups.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(pickups.size(), 1u) << c.what;
        const PowerUp& wings = *pickups.front();
        EXPECT_EQ(wings.getTag(), GamePlayScene::TAG_POWERUP);
        const Platform* under = nullptr;
        for (const Platform* platform : platformsByHeight()) {
            // Map positions count from the foot of their own stage, so a platform of the second
            // stage is looked for one STAGE_HEIGHT higher. This relies on the offset being set
            // back to zero for each case.
            const Vec2 mapPosition{c.platform.x, c.platform.y + STAGE_HEIGHT * static_cast<float>(c.stage)};
            if (platform->getPosition() == mapPosition) under = platform;
        }
        ASSERT_NE(under, nullptr) << c.what;
        const engine::Rect box = under->getBoundingBox();
        // The wings are centred over the platform, 31 points above the top of its box.
        EXPECT_EQ(wings.getPosition(), (Vec2{box.getMidX(), box.getMaxY() + 31.0f})) << c.what;
    }
}

TEST_F(LevelStreamingTest, MapsThatFailToLoadAreDrawnAgainstOnlyOnceAndABrokenLevelEnds)
{
    writeLevels({level(3, 3), level(3, 3), level(3, 3), level(3, 3), level(1000, 3)});
    // Level 1 lacks its opening map, level 4 its closing one; map 2 is missing and map 3 broken.
    for (const int dataLevel : {1, 4}) {
        writeMap(dataLevel, 1, {platforms("static", {{markerOf(dataLevel, 1), 200.0f}})});
        // The text breaks off inside the list of layers, so the file is there but cannot be
        // parsed. Map 2 is not written at all, which leaves map 1 as the only drawable map that
        // loads.
        root.write("levels/atmosphere " + std::to_string(dataLevel) + "/stage3.json", "{\"layers\": [");
    }

    for (const int levelNumber : {1, 4}) {
        for (unsigned int seed = 1; seed <= 8; ++seed) {
            engine::seedRandom(seed);
            engine::MessageBox::clearShown();
            // Every stage falls back to map 1, including the opening of level 1 and the closing of
            // level 4, whose fixed maps are missing.
            EXPECT_EQ(mapsOfLevel(levelNumber, levelNumber), (std::vector<int>{1, 1, 1})) << "level " << levelNumber;
            // Each bad map is reported once at most: it is not drawn again while the level is built.
            EXPECT_LE(engine::MessageBox::getShown().size(), 3u) << "level " << levelNumber << " seed " << seed;
        }
    }

    // A level none of whose maps loads gives up after a bounded number of attempts.
    engine::MessageBox::clearShown();
    EXPECT_TRUE(mapsOfLevel(5, 5).empty());
    // Level 5 has a set of a thousand maps and none of them exists. Ten messages therefore show
    // the limit on attempts, not a set that ran out.
    EXPECT_EQ(engine::MessageBox::getShown().size(), 10u);
    EXPECT_EQ(stages->getLoadedStageCount(), 0);
}

TEST_F(LevelStreamingTest, ObjectsTheMapDescribesBadlyAreLeftOut)
{
    writeLevels({level(1, 1), level(1, 1)});
    // One fault for each bad layer: an unknown platform kind, a missing picture, an unknown enemy
    // movement and an unknown object type. The static platform and the orb around them are well
    // formed and must survive.
    writeMap(2, 1, {platforms("static", {{100.0f, 100.0f}}), platforms("wobbly", {{300.0f, 100.0f}}),
                    {"platform", "static", "no-such-picture.png", {{500.0f, 100.0f}}},
                    {"enemy", "zigzag", Enemy::WINGED_TEXTURE, {{100.0f, 300.0f}}},
                    {"cloud", "static", "platform-static-medium.png", {{300.0f, 300.0f}}},
                    orbs({{600.0f, 300.0f}})});
    scene->loadLevel(2, false);
    EXPECT_EQ(childrenOf<Platform>(playLayer()).size(), 1u);
    EXPECT_TRUE(childrenOf<Enemy>(playLayer()).empty());
    EXPECT_EQ(childrenOf<Orb>(playLayer()).size(), 1u);
    EXPECT_EQ(scene->getStageOrbs().size(), 1u);
    // The orb is counted both among the stage's orbs and among its objects, so the two good
    // objects give two here.
    EXPECT_EQ(scene->getCurrentStageObjects().size(), 2u);
    EXPECT_EQ(playLayer().getChildrenCount(), 2u);
}

} // namespace
