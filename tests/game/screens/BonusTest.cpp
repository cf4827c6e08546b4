/*
 * Tries the bonus dialog's share, tweet and video buttons against a recording host. A tap only
 * leaves a call in host.calls; the orbs arrive when the test answers with host.giveCoins(). A paid
 * share or tweet then hides its button, shortens the frame and spreads the remaining buttons anew,
 * while the video button stays for good. The tests open the dialog with openBonus() and follow the
 * layout through row() and frameHeight(). The last ones watch the shop's orb counter, which the
 * dialog borrows while it is open and has to put back.
 */
#include "BonusDialogsFixture.h"

#include "game/app/KUserDefault.h"
#include "game/app/StoredKeys.h"
#include "game/screens/Bonus.h"
#include "game/ui/NoVideo.h"

using engine::Node;

namespace {

// The height with all three buttons. A spent share or tweet takes off 110 each, so the frame is
// 220 lower when just the video is left.
constexpr float FULL_HEIGHT = Bonus::FRAME_HEIGHT_SHARE * 1420.0f;

class BonusTest : public BonusDialogsTest {
protected:
    // Puts up a new screen on each call and waits out the pop-in, so that sizes, positions and
    // taps refer to the settled dialog. The result can be null, which callers check before using
    // it.
    Bonus* openBonus(bool withOrbCounter = false)
    {
        enterScreen(withOrbCounter);
        Bonus* const dialog = open<Bonus>();
        testsupport::runSeconds(0.3);
        return dialog;
    }

    static Node* button(const Bonus& dialog, int tag) { return frameOf(dialog).getChildByTag(tag); }
    static float frameHeight(const Bonus& dialog) { return frameOf(dialog).getContentSize().height; }
    // The button's y as a fraction of the frame's height, or -1 when it is hidden.
    static float row(const Bonus& dialog, int tag)
    {
        // A spent button is hidden but remains a child of the frame, so the lookup still finds it.
        // Rows are fractions of the frame, which keeps -1 apart from them.
        const Node* const node = button(dialog, tag);
        return node->isVisible() ? node->getPositionY() / frameHeight(dialog) : -1.0f;
    }

    // The orb counter's centre in the screen.
    engine::Vec2 counterCentre() const { return middleOf(*counter); }
};

TEST_F(BonusTest, SpentRewardsLeaveTheDialogAndTheRestCloseUp)
{
    Bonus* const dialog = openBonus();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(frameHeight(*dialog), FULL_HEIGHT);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_SHARE), 0.67f);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_TWEET), 0.44f);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_VIDEO), 0.21f);

    // The button only asks the host; the orbs come with its answer.
    tapOn(*button(*dialog, Bonus::TAG_SHARE));
    // Comparing the whole list also shows that the tap made no other call.
    EXPECT_EQ(host.calls, std::vector<std::string>{"shareFB"});
    EXPECT_EQ(game.getOrbs(), 0);
    host.giveCoins("shareFB", 0);
    // The name decides the reward, since each answer here passes 0: 50 orbs for a share or a
    // tweet, 20 for a video.
    EXPECT_EQ(game.getOrbs(), 50);
    // No frames run between the answer and these checks, so the new layout has to be in place when
    // giveCoins() returns.
    EXPECT_FLOAT_EQ(frameHeight(*dialog), FULL_HEIGHT - 110.0f);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_SHARE), -1.0f);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_TWEET), 0.6f);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_VIDEO), 0.3f);

    // A share pays once in a lifetime.
    host.giveCoins("shareFB", 0);
    EXPECT_EQ(game.getOrbs(), 50);
    // A repeated answer must not shorten the frame a second time either.
    EXPECT_FLOAT_EQ(frameHeight(*dialog), FULL_HEIGHT - 110.0f);

    tapOn(*button(*dialog, Bonus::TAG_TWEET));
    EXPECT_EQ(hostCalls("tweet"), 1);
    host.giveCoins("tweet", 0);
    EXPECT_EQ(game.getOrbs(), 100);
    EXPECT_FLOAT_EQ(frameHeight(*dialog), FULL_HEIGHT - 220.0f);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_TWEET), -1.0f);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_VIDEO), 0.46f);

    // The hidden share button no longer takes taps where it was.
    host.calls.clear();
    // The share button began at 0.67 of the height, 0.17 above the middle. The frame is centred on
    // the screen, so that offset is measured from H / 2 with the present height.
    testsupport::tap(middleOf(frameOf(*dialog)).x, H / 2.0f + 0.17f * (FULL_HEIGHT - 220.0f));
    EXPECT_EQ(hostCalls("shareFB"), 0);
}

TEST_F(BonusTest, RewardsPaidBeforeAreNotOffered)
{
    struct Case {
        bool shared;
        bool tweeted;
        float height;
        float tweetRow;
        float videoRow;
    };
    // The height depends on how many rewards are spent, not on which. A tweetRow of -1 is what
    // row() returns for a hidden button.
    const Case cases[] = {
        {true, false, FULL_HEIGHT - 110.0f, 0.6f, 0.3f},
        {false, true, FULL_HEIGHT - 110.0f, -1.0f, 0.3f},
        {true, true, FULL_HEIGHT - 220.0f, -1.0f, 0.46f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shared) + " " + std::to_string(c.tweeted));
        KUserDefault* const store = KUserDefault::getInstance();
        // Both flags are written on each pass, so a true from the pass before does not linger, and
        // they are in place before the dialog is built.
        store->setBoolForKey(storedkey::FB_SHARED, c.shared);
        store->setBoolForKey(storedkey::TWEETED, c.tweeted);
        Bonus* const dialog = openBonus();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FLOAT_EQ(frameHeight(*dialog), c.height);
        EXPECT_EQ(button(*dialog, Bonus::TAG_SHARE)->isVisible(), !c.shared);
        EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_TWEET), c.tweetRow);
        EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_VIDEO), c.videoRow);
        // With the share spent, the remaining upper button takes the upper place.
        if (!c.shared) {
            EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_SHARE), 0.6f);
        }
        engine::Director::getInstance().reset();
    }
}

TEST_F(BonusTest, EveryVideoPaysAndTheButtonStays)
{
    Bonus* const dialog = openBonus();
    ASSERT_NE(dialog, nullptr);
    // The second round is the one that matters: a reward paid once would leave the balance at 20
    // instead of 40.
    for (int video = 1; video <= 2; ++video) {
        tapOn(*button(*dialog, Bonus::TAG_VIDEO));
        EXPECT_EQ(hostCalls("watchVideoAd"), video);
        host.giveCoins("watchVideoAd", 0);
        EXPECT_EQ(game.getOrbs(), 20 * video);
    }
    EXPECT_EQ(openDialog(), dialog);
    EXPECT_FLOAT_EQ(frameHeight(*dialog), FULL_HEIGHT);
    EXPECT_FLOAT_EQ(row(*dialog, Bonus::TAG_VIDEO), 0.21f);
    EXPECT_TRUE(button(*dialog, Bonus::TAG_SHARE)->isVisible());
    EXPECT_TRUE(button(*dialog, Bonus::TAG_TWEET)->isVisible());
}

TEST_F(BonusTest, WithoutAVideoTheNoVideoDialogTakesItsPlace)
{
    host.videoAdReady = false;
    Bonus* const dialog = openBonus();
    ASSERT_NE(dialog, nullptr);
    tapOn(*button(*dialog, Bonus::TAG_VIDEO));
    EXPECT_NE(openDialogAs<NoVideo>(), nullptr);
    // One child means that the bonus dialog has left the fading layer and does not lie beneath the
    // new one.
    EXPECT_EQ(screen->getFadingLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(hostCalls("watchVideoAd"), 0);
    EXPECT_EQ(game.getOrbs(), 0);
    // The change of dialogs must not let the screen light up in between, so the dimming is checked
    // on each of 30 frames.
    EXPECT_TRUE(staysDimmedFor(0.5));
}

TEST_F(BonusTest, TheCloseButtonAndTheBackKeyCloseIt)
{
    expectCloseButtonAndBackKeyClose<Bonus>([this] { return openBonus(); });
    // Closing asks nothing of the host.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(BonusTest, OverTheShopTheOrbCounterRidesAboveTheFrame)
{
    Bonus* const dialog = openBonus(true);
    ASSERT_NE(dialog, nullptr);
    const float counterHeight = counter->getContentSize().height;
    EXPECT_NEAR(counterCentre().x, W / 2.0f + 180.0f, 0.01f);
    // The counter's centre lies one counter height above the frame's top edge, which leaves half
    // its height free beneath it.
    EXPECT_NEAR(counterCentre().y, H / 2.0f + FULL_HEIGHT / 2.0f + counterHeight, 0.01f);

    // It follows the top edge down as the frame closes up.
    host.giveCoins("tweet", 0);
    // The frame stays centred while it loses 110, so its top edge, and the counter with it, comes
    // down by 55.
    EXPECT_NEAR(counterCentre().y, H / 2.0f + (FULL_HEIGHT - 110.0f) / 2.0f + counterHeight, 0.01f);

    testsupport::pressBack();
    testsupport::runSeconds(0.15);
    ASSERT_EQ(openDialog(), nullptr);
    // Read in the counter's own parent, the bar, as this is where enterScreen() placed it.
    EXPECT_NEAR(counter->getPositionX(), COUNTER_X, 0.01f);
    EXPECT_NEAR(counter->getPositionY(), COUNTER_Y, 0.01f);
}

TEST_F(BonusTest, TheOrbCounterGoesBackWhenTheNoVideoDialogTakesOver)
{
    host.videoAdReady = false;
    Bonus* const dialog = openBonus(true);
    ASSERT_NE(dialog, nullptr);
    // The dialog goes away here by being replaced, not by being closed, and the counter has to
    // return on this path as well.
    tapOn(*button(*dialog, Bonus::TAG_VIDEO));
    ASSERT_NE(openDialogAs<NoVideo>(), nullptr);
    EXPECT_NEAR(counter->getPositionX(), COUNTER_X, 0.01f);
    EXPECT_NEAR(counter->getPositionY(), COUNTER_Y, 0.01f);
}

} // namespace
