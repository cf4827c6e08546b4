/*
 * Follows the ways out of the get-orbs dialog and the orb counter that goes with it, by tapping
 * its buttons and reading node positions and scales. The tests first enter a screen, with or
 * without a counter, and then open the dialog over it. The bonus button swaps the dialog for
 * another one, while closing it leaves none open.
 */
#include "BonusDialogsFixture.h"

#include "game/screens/Bonus.h"
#include "game/screens/GetOrbs.h"

using engine::Node;

namespace {

class GetOrbsTest : public BonusDialogsTest {
protected:
    // The screen is entered first because the dialog opens over it. The 0.3 s run gives the dialog
    // time to open before callers tap or measure.
    GetOrbs* openGetOrbs(bool withOrbCounter = false)
    {
        enterScreen(withOrbCounter);
        GetOrbs* const dialog = open<GetOrbs>();
        testsupport::runSeconds(0.3);
        return dialog;
    }

    static Node* button(const GetOrbs& dialog, int tag) { return frameOf(dialog).getChildByTag(tag); }

    void expectCounterAtHome() const
    {
        EXPECT_NEAR(counter->getPositionX(), COUNTER_X, 0.01f);
        EXPECT_NEAR(counter->getPositionY(), COUNTER_Y, 0.01f);
    }
};

TEST_F(GetOrbsTest, TheBonusButtonOpensTheBonusDialogWhileTheScreenStaysDimmed)
{
    GetOrbs* const dialog = openGetOrbs();
    ASSERT_NE(dialog, nullptr);
    // The button's position is relative to the frame, so its 0.08 is a share of the frame height
    // h.
    const float h = 0.815f * H;
    const Node* const bonus = button(*dialog, GetOrbs::TAG_BONUS);
    ASSERT_NE(bonus, nullptr);
    EXPECT_FLOAT_EQ(bonus->getPositionX(), 315.0f);
    EXPECT_FLOAT_EQ(bonus->getPositionY(), 0.08f * h);

    tapOn(*bonus);
    Bonus* const next = openDialogAs<Bonus>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u) << "the get-orbs dialog went at once";
    EXPECT_TRUE(staysDimmedFor(1.0));
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GetOrbsTest, TheCloseButtonAndTheBackKeyCloseIt)
{
    expectCloseButtonAndBackKeyClose<GetOrbs>([this] { return openGetOrbs(); });
}

TEST_F(GetOrbsTest, TheLeastTallScreensDrawTheButtonsSmallerButNotTheTitle)
{
    for (const SCREENTYPE type : {SCREEN_4_3, SCREEN_16_9}) {
        SCOPED_TRACE(type);
        game.setScreenType(type);
        GetOrbs* const dialog = openGetOrbs();
        ASSERT_NE(dialog, nullptr);
        const float scale = type == SCREEN_4_3 ? 0.9f : 1.0f;
        EXPECT_FLOAT_EQ(button(*dialog, GetOrbs::TAG_CLOSE)->getScale(), scale);
        EXPECT_FLOAT_EQ(button(*dialog, GetOrbs::TAG_BONUS)->getScale(), scale);
        for (const Node* child : frameOf(*dialog).getChildren()) {
            if (dynamic_cast<const KvoLabel*>(child) != nullptr) {
                EXPECT_FLOAT_EQ(child->getScale(), 1.0f);
            }
        }
        // Drops this pass's scene, so the second screen type starts on a screen of its own.
        engine::Director::getInstance().reset();
    }
}

TEST_F(GetOrbsTest, OverTheShopTheOrbCounterRidesAboveTheFrameUntilItCloses)
{
    GetOrbs* const dialog = openGetOrbs(true);
    ASSERT_NE(dialog, nullptr);
    const float h = 0.815f * H;
    EXPECT_NEAR(middleOf(*counter).x, W / 2.0f + 180.0f, 0.01f);
    // H / 2 + h / 2 is the top edge of the centred frame. The counter's middle is one counter
    // height above it, which leaves half that height as a gap.
    EXPECT_NEAR(middleOf(*counter).y, H / 2.0f + h / 2.0f + counter->getContentSize().height, 0.01f);
    tapOn(*button(*dialog, GetOrbs::TAG_CLOSE));
    testsupport::runSeconds(0.15);
    ASSERT_EQ(openDialog(), nullptr);
    expectCounterAtHome();
}

TEST_F(GetOrbsTest, TheOrbCounterMovesFromAboveGetOrbsToAboveBonusAndBackHome)
{
    GetOrbs* const dialog = openGetOrbs(true);
    ASSERT_NE(dialog, nullptr);
    tapOn(*button(*dialog, GetOrbs::TAG_BONUS));
    ASSERT_NE(openDialogAs<Bonus>(), nullptr);
    const float bonusHeight = Bonus::FRAME_HEIGHT_SHARE * H;
    EXPECT_NEAR(middleOf(*counter).y, H / 2.0f + bonusHeight / 2.0f + counter->getContentSize().height, 0.01f);
    // Back must close Bonus without bringing get-orbs up again, so the counter's next stop is
    // home.
    testsupport::pressBack();
    testsupport::runSeconds(0.15);
    ASSERT_EQ(openDialog(), nullptr);
    expectCounterAtHome();
}

TEST_F(GetOrbsTest, OverAScreenWithoutAnOrbCounterNothingMoves)
{
    // Enters the screen directly instead of through openGetOrbs(), because the position has to be
    // read before the dialog opens.
    enterScreen();
    const engine::Vec2 helpAt = help->getPosition();
    GetOrbs* const dialog = open<GetOrbs>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(help->getPosition(), helpAt);
    EXPECT_TRUE(help->isVisible());
}

} // namespace
