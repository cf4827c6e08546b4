#include "BonusDialogsFixture.h"

#include "game/app/HostBridge.h"
#include "game/screens/Bonus.h"
#include "game/screens/DailyBonus.h"
#include "game/screens/GetOrbs.h"

#include "engine/render/Image.h"

#include "support/ScreenDrawing.h"

using engine::Color4B;
using engine::Node;
using engine::Vec2;
using testsupport::brightness;
using testsupport::pixelAt;

namespace {

// The bonus dialogs drawn offscreen on a tall screen once they have popped in; each picture is
// also saved beside the tests for a look.
class BonusDialogsDrawTest : public BonusDialogsTest {
protected:
    void SetUp() override
    {
        BonusDialogsTest::SetUp();
        ASSERT_TRUE(drawing.open(540, 960, {W, H}));
        enterScreen();
    }

    void TearDown() override
    {
        BonusDialogsTest::TearDown();
        drawing.close();
    }

    engine::Image drawSettled(const std::string& file)
    {
        testsupport::runSeconds(0.4);
        return drawing.drawRunningScene(file);
    }

    // The brightness of a cell's rim, beside its day label, where neither the inner box nor the
    // text lies.
    static int rimBrightness(const engine::Image& frame, const Node& cell)
    {
        return brightness(pixelAt(frame, cell.convertToWorldSpace({14.0f, 0.88f * cell.getContentSize().height})));
    }

    testsupport::ScreenDrawing drawing;
};

TEST_F(BonusDialogsDrawTest, TheLadderShadesCollectedTodayAndComingDays)
{
    DailyBonus* const dialog = open<DailyBonus>(4);
    ASSERT_NE(dialog, nullptr);
    const engine::Image frame = drawSettled("daily-bonus-day-4.png");
    const int collected = rimBrightness(frame, *dialog->getCell(2));
    const int today = rimBrightness(frame, *dialog->getCell(4));
    const int coming = rimBrightness(frame, *dialog->getCell(6));
    // Today's dark cell; a collected one under its white veil; a coming one faded into the frame.
    EXPECT_LT(today, 3 * 70);
    EXPECT_GT(collected, today + 200);
    EXPECT_GT(coming, today + 150);
}

TEST_F(BonusDialogsDrawTest, TheWholeLadderCollectedOnDaySeven)
{
    DailyBonus* const dialog = open<DailyBonus>(7);
    ASSERT_NE(dialog, nullptr);
    testsupport::runSeconds(0.4);
    tapOn(*dialog->getCell(7));
    const engine::Image frame = drawSettled("daily-bonus-day-7-collected.png");
    for (int day = 1; day <= DailyBonus::DAYS; ++day) {
        EXPECT_GT(rimBrightness(frame, *dialog->getCell(day)), 3 * 150) << day;
    }
}

TEST_F(BonusDialogsDrawTest, TheBonusButtonsAndTheirExplanations)
{
    struct Case {
        bool shared;
        const char* file;
    };
    for (const Case& c : {Case{false, "bonus.png"}, Case{true, "bonus-shared.png"}}) {
        SCOPED_TRACE(c.file);
        if (c.shared) handleGiveCoins("shareFB", 0);
        Bonus* const dialog = open<Bonus>();
        ASSERT_NE(dialog, nullptr);
        const engine::Image frame = drawSettled(c.file);
        for (const int tag : {Bonus::TAG_SHARE, Bonus::TAG_TWEET, Bonus::TAG_VIDEO}) {
            const Node* const button = frameOf(*dialog).getChildByTag(tag);
            // The button's colour left of its caption, or the bare frame where a spent one was.
            const Vec2 left = button->convertToWorldSpace({0.2f * button->getContentSize().width,
                                                           0.5f * button->getContentSize().height});
            if (button->isVisible()) {
                EXPECT_LT(brightness(pixelAt(frame, left)), 3 * 200) << tag;
            } else {
                EXPECT_GT(brightness(pixelAt(frame, left)), 3 * 240) << tag;
            }
        }
        dialog->hide();
        testsupport::runSeconds(0.2);
    }
}

TEST_F(BonusDialogsDrawTest, GetOrbsWithItsBonusButton)
{
    GetOrbs* const dialog = open<GetOrbs>();
    ASSERT_NE(dialog, nullptr);
    const engine::Image frame = drawSettled("get-orbs.png");
    const Node* const bonus = frameOf(*dialog).getChildByTag(GetOrbs::TAG_BONUS);
    EXPECT_LT(brightness(pixelAt(frame, bonus->convertToWorldSpace({10.0f, 0.5f * bonus->getContentSize().height}))),
              3 * 200);
}

} // namespace
