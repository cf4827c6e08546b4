/*
 * Drives the shop through taps, back key presses and simulated time, then reads its nodes to check
 * the grid, the worn item's marker, the orb counter, the item popup and the ways out. Unlocks, the
 * worn item and the screen type are stored in the game before openShop() builds the scene and runs
 * it past its entrance. Where an animation or a scene change lies between an action and its check,
 * the test runs the frames or seconds itself.
 */
#include "ShopFixture.h"

#include "game/app/KUserDefault.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/screens/GetOrbs.h"

#include "engine/skeleton/SkeletonNode.h"

#include "support/EntryBounce.h"

using engine::Node;
using engine::Vec2;

namespace {

// Whether one of the node's children shows the sheet frame.
bool hasChildShowing(const Node& node, const std::string& frameName)
{
    // Looks at direct children only, so a picture nested deeper does not count, nor does one on
    // the node itself.
    const auto& children = node.getChildren();
    return std::any_of(children.begin(), children.end(), [&frameName](const Node* child) {
        const auto* const sprite = dynamic_cast<const engine::Sprite*>(child);
        // Frames are compared by pointer with the cache's entry. The null check keeps a sprite
        // without a frame from matching should the lookup yield null.
        return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
               sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    });
}

} // namespace

TEST_F(ShopTest, TheGridShowsTheFirstFifteenAccessoriesRowByRow)
{
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < ShopScene::ROWS * ShopScene::COLUMNS; ++i) {
        const std::string id = game.getShopItemName(i);
        const engine::TouchableImage* const frame = shop->getItemFrame(id);
        ASSERT_NE(frame, nullptr) << id;
        EXPECT_EQ(frame->getParent(), shop->getContentLayer());
        // Indices fill a row before the next one starts. Index 7 gives column 1 and row 2, so x =
        // 800 * 0.49 = 392 and y = 1420 * 0.46 = 653.2; y falls as the row grows because the
        // origin is at the bottom.
        const float column = static_cast<float>(i % 3);
        const float row = static_cast<float>(i / 3);
        EXPECT_NEAR(frame->getPositionX(), W * (0.22f + 0.27f * column), 0.01f) << id;
        EXPECT_NEAR(frame->getPositionY(), H * (0.82f - 0.18f * row), 0.01f) << id;
        EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
        // The chef's hat shows the animated orb; every other item its own picture.
        const bool animatedOrb = std::any_of(frame->getChildren().begin(), frame->getChildren().end(),
                                             [](const Node* child) { return dynamic_cast<const engine::SkeletonNode*>(child); });
        EXPECT_EQ(animatedOrb, id == "chefhat") << id;
        EXPECT_EQ(hasChildShowing(*frame, id + ".png"), id != "chefhat") << id;
    }
    // The catalogue's sixteenth accessory has no place on the grid.
    EXPECT_EQ(shop->getItemFrame(game.getShopItemName(15)), nullptr);
}

TEST_F(ShopTest, FramesShowWhetherAnItemIsLockedSpecialOrNotForSale)
{
    game.setItemUnlocked("propeller");
    game.setItemUnlocked("horns");
    game.setItemUnlocked("coonhat");
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);

    // Opacity follows ownership alone, the star follows being special whether owned or not, and
    // the question mark needs an item that is both hidden and not yet found.
    struct Case {
        const char* id;
        std::uint8_t opacity;
        bool star;
        bool questionMark;
    };
    const Case cases[] = {
        {"propeller", 255, false, false}, // bought
        {"beanie", 128, false, false},    // for sale
        {"chefhat", 128, true, false},    // special, for sale
        {"horns", 255, true, false},      // special stays special once owned
        {"moundhat", 128, false, true},   // hidden, still to be found
        {"coonhat", 255, false, false},   // hidden and found
    };
    for (const Case& item : cases) {
        const engine::TouchableImage* const frame = shop->getItemFrame(item.id);
        ASSERT_NE(frame, nullptr) << item.id;
        EXPECT_EQ(frame->getOpacity(), item.opacity) << item.id;
        // Without cascading, the frame's opacity of 128 would leave the child picture at full
        // strength and a locked item would not look pale.
        EXPECT_TRUE(frame->isCascadeOpacityEnabled()) << item.id;
        EXPECT_EQ(hasChildShowing(*frame, "shop-star.png"), item.star) << item.id;
        EXPECT_EQ(hasChildShowing(*frame, "shop-quemark.png"), item.questionMark) << item.id;
    }
}

// Adds the screen type as a parameter to the plain shop fixture, so one test body checks the
// marker's placement at both scales.
class ShopMarkerTest : public ShopTest, public testing::WithParamInterface<SCREENTYPE> {};

TEST_P(ShopMarkerTest, TheEquippedMarkerSitsAtTheTopLeftOfTheWornItemsFrame)
{
    const float scale = GetParam() == SCREEN_4_3 ? 0.93f : 1.0f;
    // Has to come before openShop(), as the scales checked below are those of the scene built
    // afterwards.
    game.setScreenType(GetParam());
    game.setItemUnlocked("tophat");
    game.setEquipedItemName("tophat");
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    const engine::TouchableImage* const frame = shop->getItemFrame("tophat");
    const engine::Sprite* const marker = shop->getEquippedMarker();
    ASSERT_TRUE(frame && marker);
    EXPECT_TRUE(shows(marker, "shop-equip.png"));
    EXPECT_FLOAT_EQ(frame->getScale(), scale);
    EXPECT_FLOAT_EQ(marker->getScale(), scale);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getParent(), shop->getContentLayer());
    // The offset shrinks with the frame. At scale 1 the marker stands 0.23 * 177 = 40.71 points
    // left and 84.96 up from the frame's position; at 0.93 that becomes about 37.86 and 79.01.
    EXPECT_NEAR(marker->getPositionX(), frame->getPositionX() - 0.23f * 177.0f * scale, 0.01f);
    EXPECT_NEAR(marker->getPositionY(), frame->getPositionY() + 0.48f * 177.0f * scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(ScreenTypes, ShopMarkerTest, testing::Values(SCREEN_16_9, SCREEN_4_3));

TEST_F(ShopTest, WithNothingEquippedTheMarkerIsHidden)
{
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    // The marker is expected to exist even with nothing worn; it is hidden rather than left out,
    // so callers can reach it in either state.
    EXPECT_FALSE(shop->getEquippedMarker()->isVisible());
}

TEST_F(ShopTest, TheOrbCounterShowsTheBalanceAndLeadsToMoreOrbs)
{
    // No notification is needed here, because the shop is not open yet and its label starts from
    // the stored balance.
    game.addOrbs(250, false);
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    KvoLabel* const label = shop->getOrbsLabel();
    ASSERT_NE(label, nullptr);
    Node* const icon = label->getParent();
    EXPECT_EQ(icon->getTag(), ShopScene::TAG_ORB_ICON);
    EXPECT_EQ(label->getTag(), ShopScene::TAG_ORBS_LABEL);
    EXPECT_EQ(label->getString(), "250");

    // The label is a child of the icon, and both must open the dialog. The casts give the braced
    // list a single element type, which the loop needs.
    for (const Node* button : {static_cast<const Node*>(label), static_cast<const Node*>(icon)}) {
        tapOn(button);
        EXPECT_NE(dynamic_cast<GetOrbs*>(openDialog(*shop)), nullptr);
        // A reward paid while the dialog is open shows at once.
        game.addOrbs(30, true);
        // With a dialog open the back key closes that dialog and leaves the shop running; without
        // one it would leave for the home screen.
        testsupport::pressBack();
        testsupport::runSeconds(SETTLE);
        EXPECT_EQ(openDialog(*shop), nullptr);
        EXPECT_EQ(runningShop(), shop);
    }
    // Two passes paid 30 orbs each with the notification on: 250 + 30 + 30 = 310.
    EXPECT_EQ(label->getString(), "310");
    // Orbs changed without the notification leave the label as it was.
    game.addOrbs(5, false);
    EXPECT_EQ(label->getString(), "310");
}

TEST_F(ShopTest, UnderAnOpenPopupOrDialogTheOrbCounterTakesNoTap)
{
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    Node* const label = shop->getOrbsLabel();
    Node* const icon = label->getParent();
    ShopAction* const popup = openItem("beanie");
    ASSERT_NE(popup, nullptr);
    for (const Node* button : {static_cast<const Node*>(icon), static_cast<const Node*>(label)}) {
        tapOn(button);
        testsupport::runSeconds(SETTLE);
        EXPECT_EQ(openDialog(*shop), nullptr);
        EXPECT_TRUE(popup->isVisible());
    }
    // The back key closes the popup itself, and the counter works again.
    testsupport::pressBack();
    // The popup stays visible while its closing animation runs, so the wait must come before the
    // check.
    testsupport::runSeconds(SETTLE);
    EXPECT_FALSE(popup->isVisible());
    tapOn(icon);
    GetOrbs* const dialog = dynamic_cast<GetOrbs*>(openDialog(*shop));
    ASSERT_NE(dialog, nullptr);
    // The counter stands above the open dialog, but as part of the shop under it.
    testsupport::runSeconds(SETTLE);
    tapOn(icon);
    testsupport::runFrames(1);
    EXPECT_EQ(openDialog(*shop), dialog);
    // The pointer check shows that no other dialog came on top; the count also rules out an extra
    // one lying beneath it.
    EXPECT_EQ(shop->getFadingLayer()->getChildrenCount(), 1u);
}

TEST_F(ShopTest, TheEntryBounceGrowsFromTheMiddleOfTheScreen)
{
    // openShop() would run past the whole entrance, so the scene is started by hand and given a
    // single frame to catch the bounce from its beginning.
    engine::Director::getInstance().runWithScene(ShopScene::createScene());
    testsupport::runFrames(1);
    ShopScene* const shop = runningShop();
    ASSERT_NE(shop, nullptr);
    const Node* const content = shop->getContentLayer();
    EXPECT_GT(testsupport::followEntryBounce(*content), 1.04f);
    // The corner is back at the origin once the scale is 1 again. Scaled by 1.04 about the middle,
    // the left edge would lie at 400 - 1.04 * 400 = -16.
    EXPECT_EQ(content->convertToWorldSpace({0.0f, 0.0f}), Vec2(0.0f, 0.0f));
}

TEST_F(ShopTest, TheTitleTakesNoTaps)
{
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    testsupport::tap(0.15f * W, 0.95f * H);
    testsupport::runFrames(2);
    EXPECT_EQ(openDialog(*shop), nullptr);
    EXPECT_EQ(runningShop(), shop);
}

TEST_F(ShopTest, TheCloseButtonAndTheBackKeyLeaveForANewHomeScreen)
{
    for (const bool byBackKey : {false, true}) {
        // Leaving replaces the scene, so each pass needs a shop of its own.
        ASSERT_NE(openShop(), nullptr);
        if (byBackKey) {
            testsupport::pressBack();
        } else {
            testsupport::tap(0.93f * W, 0.96f * H);
        }
        testsupport::runFrames(1);
        EXPECT_EQ(runningShop(), nullptr) << byBackKey;
        EXPECT_NE(runningScreen<GamePlayScene>(), nullptr) << byBackKey;
    }
}

TEST_F(ShopTest, EnteringPlaysItsSoundAndBringsInTheShopMusic)
{
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    // SetUp() empties the event log, so these counts hold just what this test started; a sound
    // played twice on entry would fail too.
    EXPECT_EQ(soundsStarted("UI_Button_14.mp3"), 1);
    EXPECT_EQ(soundsStarted("Music Shop.mp3"), 1);
    // The content's bounce is over and left it at its own size.
    EXPECT_FLOAT_EQ(shop->getContentLayer()->getScale(), 1.0f);
}

TEST_F(ShopTest, OpeningWithEveryItemOwnedAwardsTheTrendsetter)
{
    // Unlocks stored without the check that normally follows each one.
    for (int i = 0; !game.getShopItemName(i).empty(); ++i) {
        // The loop ends at the first empty name, past the catalogue's last item, so items without
        // a place on the grid are unlocked as well.
        KUserDefault::getInstance()->setBoolForKey("unlocked-item-" + game.getShopItemName(i), true);
    }
    // Proves that storing the flags did not award anything by itself, so the award below must come
    // from opening the shop.
    ASSERT_FALSE(game.isAchievementUnlocked("trendsetter"));
    ASSERT_NE(openShop(), nullptr);
    EXPECT_TRUE(game.isAchievementUnlocked("trendsetter"));
}

TEST_F(ShopTest, AFrameOpensThePopupOnlyWhenTheTouchEndsOnIt)
{
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    const Vec2 onBeanie = middleOf(*shop->getItemFrame("beanie"));
    testsupport::press(onBeanie);
    // Lets go 150 points above the frame's middle, short of the next row's middle, which is 0.18 *
    // 1420 = 255.6 points up. No popup exists until a frame has been tapped properly.
    testsupport::release(onBeanie + Vec2{0.0f, 150.0f});
    EXPECT_EQ(shop->getPopup(), nullptr);

    testsupport::tap(onBeanie);
    ShopAction* const popup = shop->getPopup();
    ASSERT_NE(popup, nullptr);
    // No time is run after the tap: the popup has to be there and visible as soon as the touch
    // ends, before its pop-in has played.
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getItemId(), "beanie");
    EXPECT_EQ(popup->getParent(), shop);
    EXPECT_EQ(popup->getLocalZOrder(), ShopScene::POPUP_Z_ORDER);
}
