/*
 * Opens the item-unlocked announcement over a live shop scene and checks its layout, its sounds
 * and the ways out of it. The fixture builds the shop, empties the audio log, shows the dialog and
 * lets time run before handing it back. The tests then walk down the node tree, from the dialog to
 * its nine-slice frame and from there to the labels, tagged buttons and picture. Lookups that find
 * nothing return null, which the tests use both to prove presence and to prove that a dialog has
 * gone.
 */
#include "ShopFixture.h"

#include "game/app/ScreenType.h"
#include "game/screens/ItemUnlocked.h"


namespace {

// The labels among the node's children, by their text.
const KvoLabel* labelShowing(const engine::Node& node, const std::string& text)
{
    // The search covers direct children and does not descend, so a button's caption has to be
    // looked up on the button itself, as is done for "see it in the shop".
    for (const engine::Node* child : node.getChildren()) {
        const auto* const label = dynamic_cast<const KvoLabel*>(child);
        if (label != nullptr && label->getString() == text) return label;
    }
    return nullptr;
}

} // namespace

// The announcement opened on the fading layer of a running screen (the shop serves as one).
class ItemUnlockedTest : public ShopTest {
protected:
    // Returns null if the shop or the dialog could not be made, so a test asserts on the result
    // first. Each call opens the shop anew.
    ItemUnlocked* announce(const std::string& itemId)
    {
        ShopScene* const screen = openShop();
        if (screen == nullptr) return nullptr;
        // Cleared after the shop has opened and before the dialog exists, so that sounds counted
        // later do not include those of the shop's opening.
        engine::AudioEngine::getInstance().clearEventLog();
        ItemUnlocked* const dialog = ItemUnlocked::createDialog(screen->getFadingLayer(), itemId);
        if (dialog == nullptr) return nullptr;
        dialog->show();
        testsupport::runSeconds(SETTLE);
        return dialog;
    }

    static const engine::NineSliceSprite* frameOf(const ItemUnlocked& dialog)
    {
        for (const engine::Node* child : dialog.getChildren()) {
            if (const auto* const frame = dynamic_cast<const engine::NineSliceSprite*>(child)) return frame;
        }
        return nullptr;
    }

    // The frame's child that shows a picture file rather than a sheet frame.
    static const engine::Sprite* botPicture(const engine::Node& frame)
    {
        for (const engine::Node* child : frame.getChildren()) {
            const auto* const sprite = dynamic_cast<const engine::Sprite*>(child);
            // Tagged sprites, such as buttons found by tag, are passed over; the first untagged
            // sprite is taken as the picture.
            if (sprite != nullptr && sprite->getTag() == engine::Node::INVALID_TAG) return sprite;
        }
        return nullptr;
    }

    static const engine::Node* button(const engine::Node& frame, int buttonTag)
    {
        return frame.getChildByTag(buttonTag);
    }

    // The announcement's two lines stand clear above the go-to-shop button.
    static void expectTextAboveButton(const engine::Node& frame)
    {
        const KvoLabel* const text = labelShowing(frame, "you found a secret\naccessory!");
        // A failed ASSERT returns from this helper alone; the calling test carries on after it.
        ASSERT_NE(text, nullptr);
        // Text and button are both children of the frame, so their bounding boxes share one
        // coordinate space and can be compared directly. The text's lower edge must lie 5 to 40
        // units above the button's top.
        const float buttonTop = button(frame, ItemUnlocked::TAG_GO_TO_SHOP)->getBoundingBox().getMaxY();
        EXPECT_GE(text->getBoundingBox().getMinY(), buttonTop + 5.0f);
        EXPECT_LE(text->getBoundingBox().getMinY(), buttonTop + 40.0f);
    }
};

TEST_F(ItemUnlockedTest, TheAnnouncementShowsTheBotWearingTheItemAndTheWayToTheShop)
{
    const ItemUnlocked* const dialog = announce("moundhat");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(soundsStarted("UI_Button_7.mp3"), 1);
    const engine::NineSliceSprite* const frame = frameOf(*dialog);
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->getContentSize().width, 630.0f);
    EXPECT_FLOAT_EQ(frame->getContentSize().height, 0.7f * H);

    const engine::Node* const close = button(*frame, ItemUnlocked::TAG_CLOSE);
    ASSERT_TRUE(shows(close, "btn-close.png"));
    EXPECT_EQ(close->getColor(), (engine::Color3B{0, 0, 0}));
    // The button's position is 60 units in from the right and top edges of the frame: x is 630 -
    // 60 = 570.
    EXPECT_NEAR(close->getPositionX(), 630.0f - 60.0f, 0.01f);
    EXPECT_NEAR(close->getPositionY(), 0.7f * H - 60.0f, 0.01f);

    const KvoLabel* const title = labelShowing(*frame, "woo-hoo!");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTextColor(), (engine::Color4B{237, 46, 83, 255}));
    EXPECT_NE(labelShowing(*frame, "you found a secret\naccessory!"), nullptr);

    const engine::Sprite* const picture = botPicture(*frame);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->getContentSize().width, 0.0f);
    // On the fixture's default screen the picture keeps its full size; the 4:3 test expects 0.85
    // instead.
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);

    const engine::Node* const goToShop = button(*frame, ItemUnlocked::TAG_GO_TO_SHOP);
    ASSERT_TRUE(shows(goToShop, "btn-goto-shop.png"));
    EXPECT_NE(labelShowing(*goToShop, "see it in the shop"), nullptr);
    expectTextAboveButton(*frame);
}

TEST_F(ItemUnlockedTest, OnTheLeastTallScreensOnlyTheBotIsDrawnSmaller)
{
    // Screen type and design resolution are both switched before the shop and dialog are built, so
    // that both are laid out for the 4:3 screen.
    game.setScreenType(SCREEN_4_3);
    engine::Director::getInstance().setDesignResolutionSize(getDesignResolutionForScreenType(SCREEN_4_3));
    const ItemUnlocked* const dialog = announce("coonhat");
    ASSERT_NE(dialog, nullptr);
    const engine::NineSliceSprite* const frame = frameOf(*dialog);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(botPicture(*frame), nullptr);
    EXPECT_FLOAT_EQ(botPicture(*frame)->getScale(), 0.85f);
    EXPECT_FLOAT_EQ(button(*frame, ItemUnlocked::TAG_GO_TO_SHOP)->getScale(), 1.0f);
    // The short frame would bring the text down into the button.
    expectTextAboveButton(*frame);
}

TEST_F(ItemUnlockedTest, TheCloseButtonAndTheBackKeyCloseIt)
{
    for (const bool byBackKey : {false, true}) {
        ItemUnlocked* const dialog = announce("moundhat");
        ASSERT_NE(dialog, nullptr);
        // Fetched after the dialog is up, to prove below that closing it leaves the same scene
        // running rather than a new shop.
        const ShopScene* const screen = runningShop();
        if (byBackKey) {
            testsupport::pressBack();
        } else {
            tapOn(button(*frameOf(*dialog), ItemUnlocked::TAG_CLOSE));
        }
        testsupport::runSeconds(SETTLE);
        EXPECT_EQ(openDialog(*screen), nullptr) << byBackKey;
        EXPECT_EQ(runningShop(), screen) << byBackKey;
    }
}

TEST_F(ItemUnlockedTest, GoingToTheShopReplacesTheWholeScene)
{
    ItemUnlocked* const dialog = announce("coonhat");
    ASSERT_NE(dialog, nullptr);
    // Kept for the pointer comparison below; the old scene is not dereferenced after the tap.
    const ShopScene* const before = runningShop();
    tapOn(button(*frameOf(*dialog), ItemUnlocked::TAG_GO_TO_SHOP));
    // The new scene is looked for after one frame has run, not straight after the tap.
    testsupport::runFrames(1);
    const ShopScene* const shop = runningShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop, before);
    EXPECT_EQ(openDialog(*shop), nullptr);
    // The dialog changed nothing stored.
    EXPECT_FALSE(game.isItemUnlocked("coonhat"));
}
