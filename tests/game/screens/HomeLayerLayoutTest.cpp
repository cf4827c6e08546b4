/*
 * Pins down where the home layer puts its elements and how they move when it is shown without an
 * entrance. Each test calls showHome(SHOW_HOME), which builds the layer on a running scene and
 * runs one frame, then looks nodes up by name, tag or row and compares them with expected figures.
 * The later tests let time run on to watch the mounds sway and the waves scroll.
 */
#include "HomeLayerFixture.h"

#include "engine/core/Rect.h"

#include <cmath>

using engine::Node;
using engine::Vec2;

namespace {

struct Placement {
    const char* what;
    Vec2 position;
    int z;
};

// A missing node ends only this helper, because a gtest ASSERT returns from the function it stands
// in. The calling test goes on to its next element, and the trace says which one failed.
void expectPlaced(const Node* node, const Placement& expected)
{
    SCOPED_TRACE(expected.what);
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getPositionX(), expected.position.x);
    EXPECT_FLOAT_EQ(node->getPositionY(), expected.position.y);
    EXPECT_EQ(node->getLocalZOrder(), expected.z);
}

} // namespace

TEST_F(HomeLayerTest, EveryElementSitsAtItsPlaceAndDepth)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    EXPECT_EQ(home->getParent(), screen);
    EXPECT_EQ(home->getLocalZOrder(), 5);

    // Heights hang from the sun. With H = 1420 it sits at 1136 and the play button at 686, with
    // the side buttons 52 above and below that, at 738 and 634.
    const float sunY = 0.8f * H;
    const float playY = sunY - 450.0f;
    expectPlaced(home->getChildByName("sun"), {"sun", {0.68f * W, sunY}, 5});
    expectPlaced(home->getChildByName("logotype"), {"logotype", {W / 2, sunY - 165.0f}, 5});
    expectPlaced(home->getChildByTag(HomeLayer::TAG_PLAY), {"play", {W / 2, playY}, 5});
    expectPlaced(home->getChildByTag(HomeLayer::TAG_SHOP), {"shop", {W / 2 - 205, playY + 52}, 5});
    expectPlaced(home->getChildByTag(HomeLayer::TAG_LEADERBOARD), {"leaderboard", {W / 2 - 205, playY - 52}, 5});
    expectPlaced(home->getChildByTag(HomeLayer::TAG_SETTINGS), {"settings", {W / 2 + 205, playY - 52}, 5});
    expectPlaced(home->getChildByTag(HomeLayer::TAG_ACHIEVEMENTS), {"achievements", {W / 2 + 205, playY + 52}, 5});
    expectPlaced(home->getChildByName("btn-info"), {"help", {W - 90, H - 90}, 5});
    EXPECT_EQ(home->getChildByName("btn-info")->getTag(), HomeLayer::TAG_HELP);

    // Each button wears its icon in the middle.
    const Node* const play = home->getChildByTag(HomeLayer::TAG_PLAY);
    ASSERT_EQ(play->getChildrenCount(), 1u);
    // Without a size both halves below would be 0, and an icon left in the corner would pass for
    // centred.
    EXPECT_GT(play->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(play->getChildren().front()->getPositionX(), play->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(play->getChildren().front()->getPositionY(), play->getContentSize().height / 2);

    // Listed in the order the fixture's mounds() returns them, since the loop pairs them by index.
    // The array hides that method's name, hence the qualified call below.
    const Placement mounds[] = {
        {"back 1", {175, 180}, 3},   {"back 2", {590, 200}, 3},  {"middle 1", {110, 150}, 4},
        {"middle 2", {300, 210}, 4}, {"middle 3", {350, 140}, 4}, {"middle 4", {690, 190}, 4},
        {"front 1", {0, 60}, 5},     {"front 2", {240, 80}, 5},  {"front 3", {540, 75}, 5},
        {"front 4", {790, 90}, 5},
    };
    const std::vector<engine::SkeletonNode*> found = HomeLayerTest::mounds();
    ASSERT_EQ(found.size(), std::size(mounds));
    for (std::size_t i = 0; i < found.size(); ++i) expectPlaced(found[i], mounds[i]);
    EXPECT_EQ(mound("moundhat"), found[3]);
}

TEST_F(HomeLayerTest, ShortScreensBringLogotypeAndButtonsCloserToTheSun)
{
    const float shortHeight = 1067.5f;
    // Size and screen type have to be in place before showHome() builds the layer.
    engine::Director::getInstance().setDesignResolutionSize({W, shortHeight});
    game.setScreenType(SCREEN_4_3);
    ASSERT_NE(showHome(SHOW_HOME), nullptr);

    // The sun at 0.8 * 1067.5 = 854 puts the logotype at 739 and the play button at 504: their
    // distances shrink from 165 to 115 and from 450 to 350.
    const float sunY = 0.8f * shortHeight;
    EXPECT_FLOAT_EQ(home->getChildByName("sun")->getPositionY(), sunY);
    EXPECT_FLOAT_EQ(home->getChildByName("logotype")->getPositionY(), sunY - 115.0f);
    EXPECT_FLOAT_EQ(home->getChildByTag(HomeLayer::TAG_PLAY)->getPositionY(), sunY - 350.0f);
    EXPECT_FLOAT_EQ(home->getChildByTag(HomeLayer::TAG_SHOP)->getPositionY(), sunY - 350.0f + 52.0f);
    EXPECT_FLOAT_EQ(home->getChildByName("btn-info")->getPositionY(), shortHeight - 90.0f);
}

TEST_F(HomeLayerTest, MoundHitBoxesCoverTheirBoundingBoxSlot)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    // The hidden hat's mound: its slot spans (-168, -227) to (168, 227) at skeleton scale 1.
    const Node* const hatBox = mound("moundhat")->getChildByTag(HomeLayer::TAG_MOUND);
    ASSERT_NE(hatBox, nullptr);
    // Half the slot on each axis: 336 by 454 becomes 168 by 227, still centred on the mound's
    // origin.
    EXPECT_EQ(hatBox->getBoundingBox(), (engine::Rect{-84.0f, -113.5f, 168.0f, 227.0f}));

    // Every mound's box is the extent of its own slot, whatever its shape.
    for (engine::SkeletonNode* const each : mounds()) {
        const std::vector<float> vertices = each->getSlotAttachmentVertices("bounding box");
        ASSERT_GE(vertices.size(), 6u);
        const Node* const box = each->getChildByTag(HomeLayer::TAG_MOUND);
        ASSERT_NE(box, nullptr);
        for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
            EXPECT_TRUE(box->getBoundingBox().containsPoint({vertices[i], vertices[i + 1]}));
        }
        EXPECT_GT(box->getContentSize().width, 100.0f);
        EXPECT_GT(box->getContentSize().height, 100.0f);
    }
}

TEST_F(HomeLayerTest, MoundsStartSwayingAtDifferentMoments)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    testsupport::runSeconds(0.05);
    std::size_t swaying = 0;
    // Counts the mounds with an animation on track 0. After 0.05 s at least one must still be
    // waiting.
    for (engine::SkeletonNode* const each : mounds()) swaying += each->getCurrent(0) != nullptr;
    EXPECT_LT(swaying, mounds().size());

    testsupport::runSeconds(3.0);
    std::vector<float> phases;
    for (engine::SkeletonNode* const each : mounds()) {
        const auto idle = each->getCurrent(0);
        ASSERT_NE(idle, nullptr);
        EXPECT_EQ(idle->getAnimationName(), "idle");
        EXPECT_TRUE(idle->isLoop());
        phases.push_back(idle->getAnimationTime());
    }
    std::sort(phases.begin(), phases.end());
    // Once sorted, last minus first is the widest spread of idle times. Mounds swaying in step
    // would give about 0.
    EXPECT_GT(phases.back() - phases.front(), 0.5f);
}

TEST_F(HomeLayerTest, WaveRowsScrollAsEndlessBandsWithoutAGap)
{
    ASSERT_NE(showHome(SHOW_HOME), nullptr);
    struct Row {
        int z;
        float speed;
        // How far the second copy sits from the first: behind it for the rows running right.
        float offset;
    };
    const std::vector<Node*> row1 = waves(4);
    ASSERT_EQ(row1.size(), 2u);
    const float width1 = row1[0]->getContentSize().width;
    const float width0 = waves(3).at(0)->getContentSize().width;
    const float width2 = waves(5).at(0)->getContentSize().width;
    ASSERT_GE(width1, W);
    // Rows running right keep their second copy one width to the left, ready to fill in behind.
    // The row running left keeps it on the right, overlapping by 1.
    const Row rows[] = {{3, 22.0f, -width0}, {4, -27.0f, width1 - 1.0f}, {5, 32.0f, -width2}};

    for (const Row& row : rows) {
        const std::vector<Node*> band = waves(row.z);
        ASSERT_EQ(band.size(), 2u);
        EXPECT_FLOAT_EQ(band[0]->getPositionX(), 0.0f);
        EXPECT_FLOAT_EQ(band[1]->getPositionX(), row.offset);
        EXPECT_EQ(band[0]->getAnchorPoint(), (Vec2{0.0f, 0.0f}));
        EXPECT_FLOAT_EQ(band[0]->getPositionY(), 0.0f);
    }

    // A second at each row's speed, in 0.02 s steps; no copy has reached its edge yet.
    testsupport::runSeconds(1.0);
    for (const Row& row : rows) {
        const std::vector<Node*> band = waves(row.z);
        // The tolerance is 4% of a second's travel, or two 0.02 s steps: 0.88 either side of 22
        // for the back row.
        EXPECT_NEAR(band[0]->getPositionX(), row.speed, std::abs(row.speed) * 0.04f) << row.z;
        EXPECT_NEAR(band[1]->getPositionX() - band[0]->getPositionX(), row.offset, 0.01f) << row.z;
    }

    // Long enough for every copy to leave the screen at least once.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        testsupport::runFrames(1);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.z);
            const std::vector<Node*> band = waves(row.z);
            // The copies swap order when one is moved round to the other end, so they are sorted
            // by position before the gap is measured.
            const float left = std::min(band[0]->getPositionX(), band[1]->getPositionX());
            const float right = std::max(band[0]->getPositionX(), band[1]->getPositionX());
            const float width = band[0]->getContentSize().width;
            ASSERT_NEAR(right - left, std::abs(row.offset), 0.1f) << "frame " << frame;
            // Together with the next check this keeps the screen covered: the band starts at or
            // before 0 and ends at or past W.
            ASSERT_LE(left, 0.0f) << "frame " << frame;
            ASSERT_GE(right + width, W) << "frame " << frame;
        }
    }
}
