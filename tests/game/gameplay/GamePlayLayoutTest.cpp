/*
 * Checks how the gameplay scene is put together before a run: its physics world, the stacking
 * order, position and colour of its nodes, and where the bot waits. The scene is built through
 * createScene or the fixture's enter, and the nodes are then looked up by name, tag or z order and
 * compared with exact values. Positions that depend on artwork are worked out from the measured
 * content sizes, so they hold when an image changes its size.
 */
#include "GamePlayFixture.h"

#include "game/ui/KvoLabel.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using engine::Color4B;
using engine::Node;
using engine::Vec2;

namespace {

using GamePlayLayoutTest = GamePlayTest;

// Looks at direct children only and keeps their order in the parent. The callers rely on that
// order to tell nodes of the same z apart.
std::vector<Node*> childrenAtZ(const Node& parent, int z)
{
    std::vector<Node*> found;
    for (Node* child : parent.getChildren()) {
        if (child->getLocalZOrder() == z) found.push_back(child);
    }
    return found;
}

// Inspects the scene without running it. The gameplay layer must be its only child and share its
// physics world.
TEST_F(GamePlayLayoutTest, TheSceneHasAPhysicsWorldThatTheLayerSteps)
{
    engine::Scene* const scene = GamePlayScene::createScene(SHOW_NEW_RUN);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* const layer = dynamic_cast<GamePlayScene*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPhysicsWorld(), scene->getPhysicsWorld());
    // Automatic stepping has to be off because the layer steps the world itself; with both, the
    // world would advance twice a frame.
    EXPECT_FALSE(scene->getPhysicsWorld()->isAutoStep());
    EXPECT_EQ(scene->getPhysicsWorld()->getGravity(), Vec2(0.0f, -98.0f));
    EXPECT_EQ(layer->getRunState(), INTRO);
    EXPECT_EQ(layer->getTag(), 0);
    EXPECT_EQ(layer->getColor(), engine::Color3B::white());
    EXPECT_EQ(layer->getOpacity(), 255);
}

TEST_F(GamePlayLayoutTest, SkyCloudsStarsPlayLayerAndHeadUpDisplayAreInPlace)
{
    // Added before the scene is entered, so the orb label has to pick up the existing balance of
    // 120 when it is built.
    game.addOrbs(120, false);
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    ASSERT_NE(scene, nullptr);

    auto* const background = dynamic_cast<engine::Sprite*>(scene->getChildByName("bg"));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getContentSize(), engine::Size(W, H));
    EXPECT_EQ(background->getAnchorPoint(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(background->getColor(), engine::Color3B(242, 236, 222));
    // 128 of 255 is about half opacity, which lets the white behind it lighten the colour.
    EXPECT_EQ(background->getOpacity(), 128);

    auto* const gradient = dynamic_cast<engine::GradientLayer*>(scene->getChildByName("gradient"));
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getLocalZOrder(), 1);
    EXPECT_EQ(gradient->getContentSize(), engine::Size(W, H));
    EXPECT_EQ(gradient->getStartColor(), Color4B(63, 84, 72, 64));
    EXPECT_EQ(gradient->getEndColor(), Color4B(255, 255, 255, 64));
    // The vector points up, so the start colour is at the bottom and the end colour at the top; 64
    // of 255 makes both about a quarter opaque.
    EXPECT_EQ(gradient->getVector(), Vec2(0.0f, 1.0f));

    // The three back clouds, the three front clouds drawn over them, then the two star bands; each
    // row closes up.
    const std::vector<Node*> decor = childrenAtZ(*scene, 2);
    // Three back clouds, three front clouds and two bands make eight. The indexes 0 to 7 used
    // below depend on this count and on the order in which the nodes were added.
    ASSERT_EQ(decor.size(), 8u);
    // The back row starts one screen width to the left, at -800, and the front row at 0. Each
    // further cloud is expected where the one before it ends, which is why the widths are added
    // up.
    float backX = -W;
    float frontX = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const Node& back = *decor[static_cast<std::size_t>(i)];
        const Node& front = *decor[static_cast<std::size_t>(3 + i)];
        EXPECT_EQ(back.getPosition(), Vec2(backX, -20.0f)) << i;
        EXPECT_EQ(front.getPosition(), Vec2(frontX, 0.0f)) << i;
        // With a width of 0 the expected positions would all coincide, and clouds stacked on one
        // spot would pass.
        EXPECT_GT(back.getContentSize().width, 0.0f);
        backX += back.getContentSize().width;
        frontX += front.getContentSize().width;
    }
    const Node& firstBand = *decor[6];
    EXPECT_EQ(firstBand.getAnchorPoint(), Vec2(0.0f, 0.5f));
    EXPECT_EQ(firstBand.getPosition(), Vec2(0.0f, H / 2.0f));
    // Lies one band width to the left of the first, so the two meet at x = 0 without a gap.
    EXPECT_EQ(decor[7]->getPosition(), Vec2(-firstBand.getContentSize().width, H / 2.0f));

    engine::Layer* const playLayer = scene->getPlayLayer();
    EXPECT_EQ(playLayer->getParent(), scene);
    // The play layer sits above the sky at 0 to 2 and below the labels and buttons at 5. The
    // fading layer at 7 covers them all, so dialogs opened in it appear on top.
    EXPECT_EQ(playLayer->getLocalZOrder(), 4);
    EXPECT_EQ(playLayer->getContentSize(), engine::Size(W, H));
    EXPECT_EQ(playLayer->getPosition(), Vec2(0.0f, 0.0f));

    KvoLabel* const score = scene->getScoreLabel();
    EXPECT_EQ(score->getParent(), scene);
    EXPECT_EQ(score->getLocalZOrder(), 5);
    EXPECT_EQ(score->getString(), "0");
    EXPECT_FLOAT_EQ(score->getTTFConfig().fontSize, 49.0f);
    EXPECT_EQ(score->getAnchorPoint(), Vec2(0.0f, 0.5f));
    EXPECT_EQ(score->getTextColor(), Color4B(40, 17, 26, 255));
    EXPECT_EQ(score->getPosition(), Vec2(23.0f, H - 50.0f));

    Node* const orbIcon = scene->getChildByTag(GamePlayScene::TAG_ORB_ICON);
    ASSERT_NE(orbIcon, nullptr);
    EXPECT_EQ(orbIcon->getLocalZOrder(), 5);
    EXPECT_EQ(orbIcon->getPosition(), Vec2(W - 210.0f, H - 50.0f));
    EXPECT_GT(orbIcon->getContentSize().width, 0.0f);

    KvoLabel* const orbs = scene->getOrbsLabel();
    EXPECT_EQ(scene->getChildByTag(GamePlayScene::TAG_ORBS_LABEL), orbs);
    EXPECT_EQ(orbs->getString(), "120");
    EXPECT_FLOAT_EQ(orbs->getTTFConfig().fontSize, 34.0f);
    EXPECT_EQ(orbs->getAnchorPoint(), Vec2(0.0f, 0.5f));
    EXPECT_EQ(orbs->getTextColor(), Color4B(40, 17, 26, 255));
    // The label starts 0.6 of the icon's width to the right of the icon's position at 590; an icon
    // 50 wide would put it at 620.
    EXPECT_EQ(orbs->getPosition(), Vec2(W - 210.0f + 0.6f * orbIcon->getContentSize().width, H - 50.0f));

    Node* const pause = scene->getChildByTag(GamePlayScene::TAG_PAUSE_BUTTON);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getLocalZOrder(), 5);
    EXPECT_EQ(pause->getPosition(), Vec2(W - 50.0f, H - 50.0f));
    // Hidden until a run is under way.
    EXPECT_FALSE(pause->isVisible());

    Node* const fading = scene->getChildByName("fading-layer");
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(fading->getLocalZOrder(), 7);
}

TEST_F(GamePlayLayoutTest, TheBotWaitsAboveTheScreenInThePlayLayer)
{
    GamePlayScene* const scene = enter(SHOW_NEW_RUN);
    scene->loadBot();
    Bot* const bot = scene->getBot();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->getParent(), scene->getPlayLayer());
    EXPECT_EQ(bot->getLocalZOrder(), 2);
    EXPECT_EQ(bot->getTag(), GamePlayScene::TAG_BOT);
    // With the 800 by 1420 screen this is (400, 1568): centred, and 148 above the top edge.
    EXPECT_EQ(bot->getPosition(), Vec2(W / 2.0f, H + 148.0f));
    ASSERT_NE(bot->getPhysicsBody(), nullptr);

    // Only "start-play" starts the run, and only from the launch.
    scene->setRunState(LAUNCHING);
    // Another callback name must leave the state alone, so this call comes first, while the state
    // is still LAUNCHING.
    bot->launchCallback("launch-game");
    EXPECT_EQ(scene->getRunState(), LAUNCHING);
    bot->launchCallback("start-play");
    EXPECT_EQ(scene->getRunState(), PLAYING);
}

} // namespace
