#include "ShopFixture.h"

#include "game/screens/ItemUnlocked.h"

#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonNode.h"

#include "support/ScreenDrawing.h"

using engine::Color4B;
using engine::Vec2;
using testsupport::brightness;
using testsupport::pixelAt;

namespace {

constexpr Color4B SHOP_BACKGROUND{239, 233, 220, 255};

bool near(const Color4B& a, const Color4B& b)
{
    const auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

} // namespace

// The shop drawn offscreen at the small picture size, one pixel a design point; every frame is
// also saved beside the build for a look.
class ShopDrawTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        ASSERT_TRUE(drawing.open(static_cast<int>(W), static_cast<int>(H), {W, H}));
    }

    void TearDown() override
    {
        ShopTest::TearDown();
        drawing.close();
    }

    engine::Image drawFrame(const std::string& file) const { return drawing.drawRunningScene(file); }

    testsupport::ScreenDrawing drawing;
};

TEST_F(ShopDrawTest, TheGridDrawsLockedItemsPaleAndMarksTheWornOne)
{
    game.addOrbs(340, false);
    game.setItemUnlocked("propeller");
    game.setItemUnlocked("tophat");
    game.setEquipedItemName("tophat");
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    const engine::Image frame = drawFrame("shop-grid.png");

    // Between the rows lies the shop's own colour.
    const float betweenRows = 0.5f * (shop->getItemFrame("propeller")->getPositionY() +
                                      shop->getItemFrame("halo")->getPositionY());
    EXPECT_TRUE(near(pixelAt(frame, {0.5f * W, betweenRows}), SHOP_BACKGROUND)) << betweenRows;
    // The same spot of the picture, owned and locked: the locked one lets the background through.
    const Vec2 propellerSpot = shop->getItemFrame("propeller")->getPosition() + Vec2{0.0f, -12.0f};
    const Vec2 beanieSpot = shop->getItemFrame("beanie")->getPosition() + Vec2{0.0f, -12.0f};
    EXPECT_LT(brightness(pixelAt(frame, propellerSpot)) + 60, brightness(pixelAt(frame, beanieSpot)));
    // The marker is drawn where it stands.
    EXPECT_FALSE(near(pixelAt(frame, shop->getEquippedMarker()->getPosition()), SHOP_BACKGROUND));
}

TEST_F(ShopDrawTest, ThePopupDimsTheShopAndShowsTheBot)
{
    game.addOrbs(600, false);
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    const Vec2 besideFrame{40.0f, 0.5f * H};
    const Color4B undimmed = pixelAt(drawFrame("shop-before-popup.png"), besideFrame);
    ShopAction* const popup = openItem("wizardhat");
    ASSERT_NE(popup, nullptr);
    const engine::Image frame = drawFrame("shop-popup-for-sale.png");
    EXPECT_LT(brightness(pixelAt(frame, besideFrame)), brightness(undimmed) - 100);
    // The bot's dark visor, a little above its origin.
    EXPECT_LT(brightness(pixelAt(frame, popup->getBotPreview()->convertToWorldSpace({0.0f, 55.0f}))), 300);

    tapOn(popup->getUnlockButton());
    testsupport::runSeconds(1.5);
    drawFrame("shop-popup-owned.png");
    tapOn(popup->getEquipButton());
    testsupport::runSeconds(1.0);
    drawFrame("shop-after-equip.png");
    EXPECT_TRUE(shop->getEquippedMarker()->isVisible());
}

TEST_F(ShopDrawTest, TheAnnouncementOfAFoundHat)
{
    ShopScene* const shop = openShop();
    ASSERT_NE(shop, nullptr);
    ItemUnlocked* const dialog = ItemUnlocked::createDialog(shop->getFadingLayer(), "moundhat");
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    testsupport::runSeconds(SETTLE);
    const engine::Image frame = drawFrame("item-unlocked.png");
    // The frame is white where the bot's picture leaves it, the dimmed shop around it.
    EXPECT_TRUE(near(pixelAt(frame, {0.5f * W - 290.0f, 0.5f * H}), {255, 255, 255, 255}));
    EXPECT_LT(brightness(pixelAt(frame, {20.0f, 0.5f * H})), brightness(SHOP_BACKGROUND) - 100);
}
