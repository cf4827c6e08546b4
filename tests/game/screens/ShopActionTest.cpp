/*
 * Tests the shop's item popup in all its states: buying, equipping, unequipping, refusing for lack
 * of orbs, and closing. A test first sets balance, owned and worn items, then opens the shop and
 * the popup. Each event the popup sends is recorded and passed on to the shop, so a single tap can
 * be checked in the popup, the shop grid, the stored game state, the host's call log and the audio
 * log. Closing has two stages: the popup counts as not visible at once, while its frame and
 * dimming layer go later, so the tests run time before checking those two.
 */
#include "ShopFixture.h"

#include "game/screens/GetOrbs.h"

#include "engine/skeleton/SkeletonNode.h"

#include <vector>

using engine::Vec2;

namespace {

bool cheers(const ShopAction& popup)
{
    // The cheer runs on animation track 1. An empty track gives null, which counts as not
    // cheering.
    const auto cheer = popup.getBotPreview()->getCurrent(1);
    return cheer != nullptr && cheer->getAnimationName() == "obtain orb";
}

// What the popup reported to the shop, in order.
struct EventLog {
    std::vector<ShopAction::EventType> types;
    std::vector<std::string> items;
};

} // namespace

class ShopActionTest : public ShopTest {
protected:
    // The shop open with the popup shown for the item; the popup's events are also recorded.
    ShopAction* openShopAt(const std::string& itemId)
    {
        // Sets the shared shop pointer as well as returning the popup. A repeated call opens a new
        // shop, and pointers from the earlier one should not be used after it.
        shop = openShop();
        if (shop == nullptr) return nullptr;
        ShopAction* const popup = openItem(itemId);
        if (popup != nullptr) {
            // Takes the place of the shop's own handler, so the event must be handed on to
            // shopActionCallback or the shop would not react. It is recorded first, so the log has
            // it whatever the shop does next.
            popup->setEventCallback([this](ShopAction::EventType type, const std::string& item) {
                events.types.push_back(type);
                events.items.push_back(item);
                shop->shopActionCallback(type, item);
            });
        }
        return popup;
    }

    // Null until a test opens the shop. The callback reads it when an event arrives, not when it
    // is installed.
    ShopScene* shop = nullptr;
    EventLog events;
};

TEST_F(ShopActionTest, APriceOfExactlyTheBalanceBuysTheItemAndThePopupStaysOpen)
{
    // The balance is set to the price itself, 120, the lowest amount that still buys. It must end
    // at exactly 0.
    game.addOrbs(game.getShopItemPrice("beanie"), false);
    ShopAction* const popup = openShopAt("beanie");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->getUnlockButton()->isVisible());
    EXPECT_EQ(popup->getPriceLabel()->getString(), "  120");

    tapOn(popup->getUnlockButton());
    EXPECT_TRUE(game.isItemUnlocked("beanie"));
    EXPECT_EQ(game.getOrbs(), 0);
    EXPECT_EQ(hostCalls("trackEvent Item Unlocked"), 1);
    EXPECT_EQ(events.types, std::vector<ShopAction::EventType>{ShopAction::UNLOCK});
    EXPECT_EQ(events.items, std::vector<std::string>{"beanie"});
    // The popup now shows the owned item, ready to be worn.
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->getEquipButton()->isVisible());
    EXPECT_EQ(equipCaption(*popup), "equip");
    EXPECT_FALSE(popup->getUnlockButton()->isVisible());
    EXPECT_FALSE(popup->getGetOrbsButton()->isVisible());
    EXPECT_FALSE(popup->getPriceOrb()->isVisible());
    EXPECT_EQ(popup->getPriceLabel()->getString(), "");
    EXPECT_TRUE(cheers(*popup));
    // The shop: the frame at full opacity at once, the count through the notification, the
    // purchase sound about a second later.
    EXPECT_EQ(shop->getItemFrame("beanie")->getOpacity(), 255);
    EXPECT_EQ(shop->getOrbsLabel()->getString(), "0");
    // Either of two sounds may be played, so the sum is checked: one of them, once.
    EXPECT_EQ(soundsStarted("Wee_2.mp3") + soundsStarted("Extra_Select_4.mp3"), 1);
    const auto purchaseSounds = [] { return soundsStarted("Purchase_1.2.mp3") + soundsStarted("Purchase_2.2.mp3"); };
    // Brackets the delay: nothing after 0.9 seconds, and one purchase sound by 1.1.
    testsupport::runSeconds(0.9);
    EXPECT_EQ(purchaseSounds(), 0);
    testsupport::runSeconds(0.2);
    EXPECT_EQ(purchaseSounds(), 1);
}

TEST_F(ShopActionTest, OneOrbShortOfThePriceAsksForMoreOrbsAndTakesNothing)
{
    // One below the limit: 119 orbs against a price of 120. The tap must leave balance and item
    // alone and lead to the orbs dialog.
    game.addOrbs(game.getShopItemPrice("beanie") - 1, false);
    ShopAction* const popup = openShopAt("beanie");
    ASSERT_NE(popup, nullptr);

    tapOn(popup->getUnlockButton());
    EXPECT_FALSE(game.isItemUnlocked("beanie"));
    EXPECT_EQ(game.getOrbs(), 119);
    EXPECT_EQ(events.types, std::vector<ShopAction::EventType>{ShopAction::GET_ORBS});
    EXPECT_FALSE(popup->isVisible());
    EXPECT_NE(dynamic_cast<GetOrbs*>(openDialog(*shop)), nullptr);
    // The frame and the dimming are checked after a pause because they outlast the popup's own
    // visible state.
    testsupport::runSeconds(SETTLE);
    EXPECT_FALSE(popup->getFrame()->isVisible());
    EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 0);
}

TEST_F(ShopActionTest, EquippingCheersAtOnceAndClosesAfterTheCheer)
{
    game.setItemUnlocked("tophat");
    ShopAction* const popup = openShopAt("tophat");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(equipCaption(*popup), "equip");

    tapOn(popup->getEquipButton());
    EXPECT_EQ(game.getEquipedItemName(), "tophat");
    EXPECT_EQ(hostCalls("trackEvent Item Equipped"), 1);
    EXPECT_EQ(events.types, std::vector<ShopAction::EventType>{ShopAction::EQUIP});
    EXPECT_TRUE(cheers(*popup));
    // The popup already counts as closed here, although its frame stays on screen for the cheer.
    EXPECT_FALSE(popup->isVisible());
    const engine::Sprite* const marker = shop->getEquippedMarker();
    const engine::TouchableImage* const frame = shop->getItemFrame("tophat");
    EXPECT_TRUE(marker->isVisible());
    // The marker sits at the frame's upper left, by fractions of 177: 0.23 * 177 = 40.71 to the
    // left and 0.48 * 177 = 84.96 up.
    EXPECT_NEAR(marker->getPositionX(), frame->getPositionX() - 0.23f * 177.0f, 0.01f);
    EXPECT_NEAR(marker->getPositionY(), frame->getPositionY() + 0.48f * 177.0f, 0.01f);
    EXPECT_EQ(soundsStarted("Extra_Select_4.mp3"), 1);
    // The frame waits for the cheer, then shrinks away.
    testsupport::runSeconds(0.5);
    EXPECT_TRUE(popup->getFrame()->isVisible());
    EXPECT_FLOAT_EQ(popup->getFrame()->getScale(), 1.0f);
    // Makes 0.8 seconds in all since the earlier check began at the tap; by then the cheer and the
    // shrinking are both over.
    testsupport::runSeconds(0.3);
    EXPECT_FALSE(popup->getFrame()->isVisible());
    EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 0);
}

TEST_F(ShopActionTest, UnequippingClosesAtOnceAndHidesTheMarker)
{
    game.setItemUnlocked("crown");
    game.setEquipedItemName("crown");
    ShopAction* const popup = openShopAt("crown");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(shop->getEquippedMarker()->isVisible());
    EXPECT_EQ(equipCaption(*popup), "unequip");
    // Remembered rather than assumed to be zero, so the check after the tap shows that taking an
    // item off adds no such event.
    const long equipsTracked = hostCalls("trackEvent Item Equipped");

    tapOn(popup->getEquipButton());
    EXPECT_EQ(game.getEquipedItemName(), "");
    EXPECT_EQ(hostCalls("trackEvent Item Equipped"), equipsTracked);
    EXPECT_EQ(events.types, std::vector<ShopAction::EventType>{ShopAction::UNEQUIP});
    EXPECT_FALSE(cheers(*popup));
    EXPECT_FALSE(shop->getEquippedMarker()->isVisible());
    // Much shorter than the wait after equipping: with no cheer to wait for, the frame is gone
    // within 0.15 seconds.
    testsupport::runSeconds(0.15);
    EXPECT_FALSE(popup->getFrame()->isVisible());
}

TEST_F(ShopActionTest, EachStateShowsOnlyItsButtonsAndPrice)
{
    // Makes the propeller the owned case; the other two items stay locked.
    game.setItemUnlocked("propeller");
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    struct Case {
        const char* id;
        bool equip;
        bool unlock;
        bool getOrbs;
        bool priceOrb;
        const char* price;
    };
    // No orbs are added in this test, yet the halo is expected to show its unlock button: the
    // button depends on the item being for sale, not on the balance. An item not for sale shows
    // question marks and just the button for getting orbs.
    const Case cases[] = {
        {"propeller", true, false, false, false, ""},  // owned
        {"halo", false, true, true, true, "  500"},    // for sale
        {"moundhat", false, false, true, false, "? ? ?"}, // not for sale
    };
    for (const Case& item : cases) {
        ShopAction* const popup = openItem(item.id);
        ASSERT_NE(popup, nullptr) << item.id;
        EXPECT_EQ(popup->getItemId(), item.id);
        // The preview wears the item whether it is owned or not.
        EXPECT_EQ(popup->getBotPreview()->getSkinName(), item.id);
        EXPECT_EQ(popup->getEquipButton()->isVisible(), item.equip) << item.id;
        EXPECT_EQ(popup->getUnlockButton()->isVisible(), item.unlock) << item.id;
        EXPECT_EQ(popup->getGetOrbsButton()->isVisible(), item.getOrbs) << item.id;
        EXPECT_EQ(popup->getPriceOrb()->isVisible(), item.priceOrb) << item.id;
        EXPECT_EQ(popup->getPriceLabel()->getString(), item.price) << item.id;
        // The popup has to be closed and gone before the next item in the grid is opened.
        testsupport::pressBack();
        testsupport::runSeconds(SETTLE);
        EXPECT_FALSE(popup->getFrame()->isVisible()) << item.id;
    }
}

TEST_F(ShopActionTest, HiddenButtonsTakeNoTaps)
{
    // Plenty of orbs, so that a tap reaching the hidden button could not fail for lack of them.
    game.addOrbs(5000, false);
    ShopAction* const popup = openShopAt("moundhat");
    ASSERT_NE(popup, nullptr);
    // Where the unlock and equip buttons of other items stand.
    testsupport::tap(middleOf(*popup->getUnlockButton()));
    EXPECT_FALSE(game.isItemUnlocked("moundhat"));
    EXPECT_EQ(game.getOrbs(), 5000);
    EXPECT_EQ(game.getEquipedItemName(), "");
    EXPECT_TRUE(events.types.empty());
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(ShopActionTest, DescriptionsBreakWhereTheTextSaysAndItemsWithoutOneShowNone)
{
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    ShopAction* const popup = openItem("halo");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getDescriptionLabel()->getString(), "wings show up\nthree times as often");
    testsupport::pressBack();
    testsupport::runSeconds(SETTLE);
    // The same popup object is used again for the next item, so the halo's text must be cleared
    // and not left standing.
    ASSERT_EQ(openItem("beanie"), popup);
    EXPECT_EQ(popup->getDescriptionLabel()->getString(), "");
}

TEST_F(ShopActionTest, ATouchBesideTheFrameStaysInThePopup)
{
    ShopAction* const popup = openShopAt("beanie");
    ASSERT_NE(popup, nullptr);
    // Left of the popup's frame, on the propeller's frame of the grid below.
    const engine::TouchableImage* const propeller = shop->getItemFrame("propeller");
    const Vec2 besideFrame{80.0f, propeller->getPositionY()};
    // These two checks guard the test itself: the point must lie on the propeller's frame and
    // outside the popup's frame, or the tap would prove nothing.
    ASSERT_TRUE(propeller->hitTest(besideFrame));
    // The bounding box is given in the coordinates of the frame's parent, so the point is
    // converted to that space first.
    ASSERT_FALSE(popup->getFrame()->getBoundingBox().containsPoint(popup->getFrame()->getParent()->convertToNodeSpace(besideFrame)));
    testsupport::tap(besideFrame);
    testsupport::runSeconds(SETTLE);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getItemId(), "beanie");
    EXPECT_TRUE(events.types.empty());
}

TEST_F(ShopActionTest, TheBackKeyAndTheCloseButtonCloseThePopupWithoutAChange)
{
    for (const bool byBackKey : {true, false}) {
        // Both rounds write to the same log, so it is emptied before the popup is opened again.
        events = {};
        ShopAction* const popup = openShopAt("beanie");
        ASSERT_NE(popup, nullptr);
        if (byBackKey) {
            testsupport::pressBack();
        } else {
            tapOn(popup->getCloseButton());
        }
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(events.types, std::vector<ShopAction::EventType>{ShopAction::CLOSED});
        // The shop stays; the next back key leaves it.
        testsupport::runSeconds(SETTLE);
        // The first back key or close tap is used up by the popup and does not reach the shop.
        EXPECT_EQ(runningShop(), shop);
        EXPECT_FALSE(popup->getFrame()->isVisible());
        EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 0);
    }
    // With the popup closed the same key now leaves the shop, and after a frame the running scene
    // is no longer one.
    testsupport::pressBack();
    testsupport::runFrames(1);
    EXPECT_EQ(runningShop(), nullptr);
}

TEST_F(ShopActionTest, ASecondItemShowsItsOwnSkinStateAndDescription)
{
    // The first item is owned and worn, the opposite of the next one, so anything left over in the
    // reused popup would show.
    game.setItemUnlocked("horns");
    game.setEquipedItemName("horns");
    ShopAction* const popup = openShopAt("horns");
    ASSERT_NE(popup, nullptr);
    tapOn(popup->getCloseButton());
    testsupport::runSeconds(SETTLE);

    ASSERT_EQ(openItem("coonhat"), popup);
    EXPECT_EQ(popup->getBotPreview()->getSkinName(), "coonhat");
    EXPECT_FALSE(popup->getEquipButton()->isVisible());
    EXPECT_EQ(popup->getPriceLabel()->getString(), "? ? ?");
    EXPECT_EQ(popup->getDescriptionLabel()->getString(), "");
    EXPECT_TRUE(popup->getFrame()->isVisible());
    EXPECT_FLOAT_EQ(popup->getFrame()->getScale(), 1.0f);
    // The shop is dimmed again to 102 of 255, which is 40 percent.
    EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 102);
}

TEST_F(ShopActionTest, BuyingTheLastLockedAccessoryAwardsTheTrendsetter)
{
    // An empty name marks the end of the item list. All but the propeller are unlocked, which
    // leaves one purchase to complete the set.
    for (int i = 0; !game.getShopItemName(i).empty(); ++i) {
        if (game.getShopItemName(i) != "propeller") game.setItemUnlocked(game.getShopItemName(i));
    }
    game.addOrbs(150, false);
    ShopAction* const popup = openShopAt("propeller");
    ASSERT_NE(popup, nullptr);
    // Makes sure that unlocking items directly did not grant the achievement, so the purchase must
    // be what does.
    ASSERT_FALSE(game.isAchievementUnlocked("trendsetter"));
    tapOn(popup->getUnlockButton());
    EXPECT_TRUE(game.isItemUnlocked("propeller"));
    EXPECT_TRUE(game.isAchievementUnlocked("trendsetter"));
}

TEST_F(ShopActionTest, TwoFingersOnTheUnlockButtonPayOnce)
{
    game.addOrbs(1000, false);
    ShopAction* const popup = openShopAt("beanie");
    ASSERT_NE(popup, nullptr);
    const Vec2 onUnlock = middleOf(*popup->getUnlockButton());
    // Both fingers are down before either is lifted, so both releases end on the button. Paying
    // once leaves 1000 - 120 = 880; paying twice would leave 760.
    testsupport::press(onUnlock, 0);
    testsupport::press(onUnlock + Vec2{10.0f, 0.0f}, 1);
    testsupport::release(onUnlock, 0);
    testsupport::release(onUnlock + Vec2{10.0f, 0.0f}, 1);
    EXPECT_EQ(game.getOrbs(), 880);
    EXPECT_EQ(hostCalls("trackEvent Item Unlocked"), 1);
    EXPECT_EQ(events.types, std::vector<ShopAction::EventType>{ShopAction::UNLOCK});
}

TEST_F(ShopActionTest, AnItemTappedWhileThePopupClosesOpensItForGood)
{
    game.setItemUnlocked("tophat");
    ShopAction* const popup = openShopAt("tophat");
    ASSERT_NE(popup, nullptr);
    tapOn(popup->getEquipButton());
    // During the cheer before the popup closes the grid takes taps again.
    tapOn(shop->getItemFrame("crown"));
    // Longer than the 0.8 seconds within which the equip test sees the popup gone. A close still
    // pending from the tophat would hide the crown's popup by now.
    testsupport::runSeconds(1.0);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getItemId(), "crown");
    EXPECT_TRUE(popup->getFrame()->isVisible());
    EXPECT_FLOAT_EQ(popup->getFrame()->getScale(), 1.0f);
    EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 102);
}

TEST_F(ShopActionTest, ClosingDuringThePopInLeavesTheShopUndimmed)
{
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    // The item is tapped directly and the back key follows with no settling time between, so the
    // popup is closed while it is still opening.
    tapOn(shop->getItemFrame("beanie"));
    testsupport::pressBack();
    testsupport::runSeconds(SETTLE);
    ShopAction* const popup = shop->getPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->getFrame()->isVisible());
    // An opening fade that ran on after the close would leave the layer at 102 here instead of 0.
    EXPECT_EQ(popup->getDimmingLayer()->getOpacity(), 0);
}
