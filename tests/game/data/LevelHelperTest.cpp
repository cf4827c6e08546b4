/*
 * Checks the level catalogue: the counts read from levels.json, the random choice of a stage for a
 * power-up, and the refusal of broken catalogues. SetUp loads a three-level catalogue into the
 * shared LevelHelper and seeds the engine's random numbers, so that the draws repeat from run to
 * run. The chance tests make many draws, collect them by stage and compare the number placed with
 * the expected share. Levels count from 1 and stages from 0, with -1 for a power-up that is not
 * placed.
 */
#include "game/data/LevelHelper.h"

#include "game/app/KvoGame.h"

#include "engine/core/Random.h"
#include "engine/platform/MessageBox.h"
#include "support/FreshInstall.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <map>

using engine::MessageBox;

namespace {

// A probability of n places the power-up in one of n builds: 9 is one in nine, 1 is always, and 0
// is never. The third level has members of the wrong type and no set-size.
constexpr const char* catalogue = R"([
  {"set-size": 5, "stages": 4, "probability": {"orb-powerup": 9, "horn-powerup": 0, "wing-powerup": 1}},
  {"set-size": 3, "stages": 6, "probability": {"orb-powerup": 2, "horn-powerup": 1}},
  {"stages": "six", "probability": 5}
])";

class LevelHelperTest : public testing::Test {
protected:
    void SetUp() override
    {
        assets.write("levels/levels.json", catalogue);
        install.useAssets(assets.path());
        MessageBox::clearShown();
        ASSERT_TRUE(levels->loadLevelsJSON());
        engine::seedRandom(7);
    }
    void TearDown() override { MessageBox::clearShown(); }

    // How often in `draws` builds the power-up is placed, and the stages it went to.
    std::map<int, int> placements(int level, const std::string& type, int draws) const
    {
        std::map<int, int> stages;
        // Builds without the power-up are counted under -1, so the counts add up to the number of
        // draws.
        for (int i = 0; i < draws; ++i) ++stages[levels->getPowerupStageIdx(level, type)];
        return stages;
    }

    testsupport::TempDirectory assets;
    testsupport::FreshInstall install;
    // The helper is a singleton that outlives the fixture, so SetUp has to load the catalogue
    // afresh for each test.
    LevelHelper* const levels = LevelHelper::getInstance();
};

int placedCount(const std::map<int, int>& stages)
{
    int placed = 0;
    for (const auto& [stage, count] : stages) {
        if (stage >= 0) placed += count;
    }
    return placed;
}

} // namespace

TEST_F(LevelHelperTest, ReadsStageCountsAndMissingMembersAsZero)
{
    EXPECT_EQ(levels->getTotalSequences(1), 5);
    EXPECT_EQ(levels->getTotalStages(2), 6);
    // The third level has no set-size and a text for stages, so both read as zero, as does a level
    // past the end. Level 0 lies before the first one and places nothing.
    EXPECT_EQ(levels->getTotalSequences(3), 0);
    EXPECT_EQ(levels->getTotalStages(3), 0);
    EXPECT_EQ(levels->getTotalStages(9), 0);
    EXPECT_EQ(levels->getPowerupStageIdx(3, "orb"), -1);
    EXPECT_EQ(levels->getPowerupStageIdx(0, "orb"), -1);
}

TEST_F(LevelHelperTest, ZeroNeverPlacesAndOneAlwaysPlacesInAStageOfTheLevel)
{
    // With the accessory that raises the horn's chance worn, a probability of 0 must still mean
    // never.
    install.game().setEquipedItemName("horns");
    EXPECT_EQ(placedCount(placements(1, "horn", 200)), 0);
    const std::map<int, int> wings = placements(1, "wing", 400);
    EXPECT_EQ(placedCount(wings), 400);
    // 400 draws over 4 stages make about 100 each, so more than 60 leaves room for chance.
    for (int stage = 0; stage < 4; ++stage) EXPECT_GT(wings.count(stage) ? wings.at(stage) : 0, 60) << stage;
    // The map is sorted, so its last key is the highest stage drawn: index 3 of 4 stages.
    EXPECT_EQ(wings.rbegin()->first, 3);
}

TEST_F(LevelHelperTest, TheMatchingAccessoryTriplesTheChance)
{
    const int draws = 9000;
    const int plain = placedCount(placements(1, "orb", draws));
    install.game().setEquipedItemName("chefhat");
    const int withHat = placedCount(placements(1, "orb", draws));
    // One in 9 of 9000 draws is 1000, give or take 250. With the hat it is one in 3, so 3000, give
    // or take 750.
    EXPECT_NEAR(plain, draws / 9, draws / 9 / 4);
    EXPECT_NEAR(withHat, draws / 3, draws / 3 / 4);
}

TEST_F(LevelHelperTest, TheAccessoryNeverMakesAPowerUpRarer)
{
    install.game().setEquipedItemName("chefhat");
    // Dividing 2 or 1 by three in whole numbers gives 0, which would mean never. The chance has to
    // stop at one in one instead.
    EXPECT_EQ(placedCount(placements(2, "orb", 300)), 300);
    install.game().setEquipedItemName("horns");
    EXPECT_EQ(placedCount(placements(2, "horn", 300)), 300);
}

TEST_F(LevelHelperTest, ABrokenCatalogueShowsCode100)
{
    assets.write("levels/levels.json", "[{\"stages\": ");
    EXPECT_FALSE(levels->loadLevelsJSON());
    ASSERT_EQ(MessageBox::getShown().size(), 1u);
    EXPECT_EQ(MessageBox::getShown()[0].text, "JSON Parsing error");
    EXPECT_EQ(MessageBox::getShown()[0].title, "Error Code:100!");
    // The good catalogue loaded by SetUp is gone as well; a failed load leaves no levels behind.
    EXPECT_EQ(levels->getTotalStages(1), 0);
    EXPECT_EQ(levels->getPowerupStageIdx(1, "wing"), -1);
}

TEST_F(LevelHelperTest, CountsNoLevelCouldHaveMakeTheCatalogueBroken)
{
    const char* const catalogues[] = {
        R"([{"set-size": 2147483647, "stages": 4}])", R"([{"set-size": 4, "stages": 100000}])",
        R"([{"set-size": 4, "stages": -1}])",         R"([{"set-size": 4, "stages": 51}])",
        R"([{"set-size": 1e300, "stages": 4}])",
    };
    for (const char* catalogueText : catalogues) {
        assets.write("levels/levels.json", catalogueText);
        MessageBox::clearShown();
        EXPECT_FALSE(levels->loadLevelsJSON()) << catalogueText;
        ASSERT_EQ(MessageBox::getShown().size(), 1u);
        EXPECT_EQ(MessageBox::getShown()[0].title, "Error Code:100!");
        EXPECT_EQ(levels->getTotalSequences(1), 0);
        EXPECT_EQ(levels->getTotalStages(1), 0);
    }
    // The largest accepted stage count: 50 passes here, while 51 is refused above.
    assets.write("levels/levels.json", R"([{"set-size": 100, "stages": 50}])");
    EXPECT_TRUE(levels->loadLevelsJSON());
    EXPECT_EQ(levels->getTotalStages(1), 50);
}
