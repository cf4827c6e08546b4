/*
 * Feeds accessory catalogues to the game and checks the shop list, prices, feature flags,
 * achievement and error message that follow from them. Tests with a catalogue of their own go
 * through gameWithCatalogue, which writes the file and points the install at it before asking for
 * the game; the last test skips that and reads the shipped one. Shown message boxes are kept in
 * static state that outlives a test, so they are cleared before and after each.
 */
#include "game/app/KvoGame.h"

#include "engine/platform/MessageBox.h"
#include "support/FreshInstall.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::MessageBox;

namespace {

class AccessoryCatalogueTest : public testing::Test {
protected:
    void SetUp() override { MessageBox::clearShown(); }
    void TearDown() override { MessageBox::clearShown(); }

    KvoGame& gameWithCatalogue(const std::string& catalogue)
    {
        assets.write("levels/accessories.json", catalogue);
        install.useAssets(assets.path());
        return install.game();
    }

    // Declared before install so that it is destroyed after it: the folder outlasts the game that
    // reads from it.
    testsupport::TempDirectory assets;
    testsupport::FreshInstall install;
};

// The last two entries are the odd ones: one has a price and a feature of the wrong type, the
// other has no name.
constexpr const char* catalogue = R"([
  {"item-name": "cap", "price": 100},
  {"item-name": "moundhat"},
  {"item-name": "halo", "feature": "halo_feature"},
  {"item-name": "chefhat", "price": 250, "feature": "chefhat_feature"},
  {"item-name": "odd", "price": "cheap", "feature": 3},
  {"price": 5}
])";

} // namespace

TEST_F(AccessoryCatalogueTest, PricesAndFeaturesFollowTheFile)
{
    KvoGame& game = gameWithCatalogue(catalogue);
    EXPECT_EQ(game.getShopItemName(0), "cap");
    EXPECT_EQ(game.getShopItemName(3), "chefhat");
    EXPECT_EQ(game.getShopItemName(5), "");

    struct Expected {
        const char* id;
        int price;
        bool purchasable;
        bool special;
    };
    // A missing price and one that isn't a number both read as -1 and can't be bought; a feature
    // that isn't text doesn't make an item special.
    const Expected items[] = {{"cap", 100, true, false},     {"moundhat", -1, false, false},
                              {"halo", -1, false, true},     {"chefhat", 250, true, true},
                              {"odd", -1, false, false}};
    for (const Expected& item : items) {
        EXPECT_EQ(game.getShopItemPrice(item.id), item.price) << item.id;
        EXPECT_EQ(game.isItemPurchasable(item.id), item.purchasable) << item.id;
        EXPECT_EQ(game.isItemSpecial(item.id), item.special) << item.id;
    }
    EXPECT_EQ(game.getShopDesKey("chefhat"), "chefhat_feature");
    EXPECT_TRUE(MessageBox::getShown().empty());
}

TEST_F(AccessoryCatalogueTest, UnlockingTheLastItemAwardsTrendsetterOnce)
{
    KvoGame& game = gameWithCatalogue(R"([{"item-name": "cap", "price": 1}, {"item-name": "coonhat"}])");
    game.setItemUnlocked("cap");
    EXPECT_FALSE(game.isAchievementUnlocked("trendsetter"));
    game.setItemUnlocked("coonhat");
    EXPECT_TRUE(game.isAchievementUnlocked("trendsetter"));
    // Counted after the award, so the repeated unlock below may add just one call; a second award
    // would show as more.
    const std::size_t callsAfterAward = install.host().calls.size();
    game.setItemUnlocked("cap");
    EXPECT_EQ(install.host().calls.size(), callsAfterAward + 1) << "only the unlock is tracked again";
    EXPECT_EQ(install.host().calls.back(), "trackEvent Item Unlocked");
}

TEST_F(AccessoryCatalogueTest, ABrokenOrMissingCatalogueShowsCode101AndLeavesTheShopEmpty)
{
    // The third case is valid JSON but an object, not an array: the shop stays empty and no
    // message is shown.
    const std::pair<const char*, bool> cases[] = {
        {"[{\"item-name\": ", true}, {"", true}, {"{\"item-name\": \"cap\"}", false}};
    for (const auto& [content, reported] : cases) {
        MessageBox::clearShown();
        install.restart();
        KvoGame& game = gameWithCatalogue(content);
        EXPECT_EQ(game.getShopItemName(0), "") << content;
        EXPECT_EQ(MessageBox::getShown().size(), reported ? 1u : 0u) << content;
        if (reported && !MessageBox::getShown().empty()) {
            EXPECT_EQ(MessageBox::getShown()[0].text, "JSON Parsing error");
            EXPECT_EQ(MessageBox::getShown()[0].title, "Error Code:101!");
        }
    }
}

TEST_F(AccessoryCatalogueTest, EveryShippedAccessoryCanBeWonSoTrendsetterIsReachable)
{
    // The shop shows the first fifteen; the two hidden hats are found in play.
    constexpr int shopGridSize = 15;
    KvoGame& game = install.game();
    ASSERT_NE(game.getShopItemName(0), "");
    // Index 15 is one past the grid, so a name here would mean a sixteenth accessory.
    EXPECT_EQ(game.getShopItemName(shopGridSize), "") << "an accessory beyond the shop grid can never be unlocked";
    for (int i = 0; i < shopGridSize && !game.getShopItemName(i).empty(); ++i) {
        const std::string id = game.getShopItemName(i);
        EXPECT_TRUE(game.isItemPurchasable(id) || id == "moundhat" || id == "coonhat") << id;
    }
}
