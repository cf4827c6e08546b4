/*
 * Tests how the gameplay scene scrolls: the camera follows the bot upward and turns height into
 * score, and the score in turn drives host events, parallax objects and sky changes. The tests
 * place the bot and run a frame, or climb to a score, then read the scene back through its getters
 * and through the names and z-orders of its children. Offset and score carry on within a test, so
 * each step builds on the one before. Two sky tests set the run state to LOADING so that the
 * camera does not interfere, and the cloud test calls the mover directly for its long run.
 */
#include "PlayFixture.h"

#include "game/data/StageHelper.h"
#include "game/ui/KvoLabel.h"

#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using engine::Color3B;
using engine::Color4B;
using testsupport::runFrames;
using testsupport::runSeconds;

namespace {

// Expected values per atmosphere index, 0 to 5. The rows of both tables belong together, so a sky
// added or moved in one needs the same in the other.
const Color4B BACKGROUND_COLORS[] = {{242, 236, 222, 128}, {242, 230, 221, 128}, {243, 231, 230, 128},
                                     {247, 236, 244, 128}, {157, 141, 170, 255}, {124, 110, 127, 255}};
// Only the start colour is listed. The end colour is checked as white with this row's alpha, so
// row 0 must end in (255, 255, 255, 64).
const Color4B GRADIENT_COLORS[] = {{63, 84, 72, 64},    {244, 123, 57, 51}, {246, 158, 166, 51},
                                   {155, 119, 156, 51}, {96, 101, 150, 64}, {116, 149, 178, 77}};

class ScrollingTest : public PlayTest {
protected:
    // The bot stands still at the height; one frame, in which the camera follows it.
    void putBotAt(float y)
    {
        bot->setPosition(400.0f, y);
        // Speed left from the frame before would carry the bot off the given height before the
        // camera reads it.
        botBody->setVelocity({0.0f, 0.0f});
        runFrames(1);
    }

    // The camera climbs until the score reads `target`, a point of score a frame.
    void climbToScore(int target)
    {
        while (scene->getScore() < target) putBotAt(H / 2.0f - scene->getCameraOffset() + 100.0f);
    }

    // Matches come in child order, which the tests compare as a list. Only the scene's own
    // children are searched, not those of the play layer.
    std::vector<engine::Node*> childrenNamed(const std::string& name) const
    {
        std::vector<engine::Node*> found;
        for (engine::Node* child : scene->getChildren()) {
            if (child->getName() == name) found.push_back(child);
        }
        return found;
    }

    // Looked up anew on each call, because a sky change gives the name to a new layer and leaves
    // the old one as "gradient-old". Null when no such child exists or it has another type.
    engine::GradientLayer* gradient() const
    {
        return dynamic_cast<engine::GradientLayer*>(scene->getChildByName("gradient"));
    }
};

// A rising camera is a play layer that sinks, so the offset is negative. The score counts full
// hundreds of points climbed: 250 gives 2, and 1010 gives 10.
TEST_F(ScrollingTest, TheCameraClimbsWithTheBotAndNeverFollowsItDown)
{
    putBotAt(H / 2.0f + 250.0f);
    EXPECT_FLOAT_EQ(scene->getPlayLayer()->getPositionY(), -250.0f);
    EXPECT_FLOAT_EQ(scene->getCameraOffset(), -250.0f);
    EXPECT_EQ(scene->getScore(), 2);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "2");

    // Below the middle of the screen again, and back up to the same height: nothing moves.
    putBotAt(H / 2.0f - 300.0f);
    runSeconds(1.0);
    putBotAt(H / 2.0f + 250.0f);
    EXPECT_FLOAT_EQ(scene->getPlayLayer()->getPositionY(), -250.0f);
    EXPECT_EQ(scene->getScore(), 2);

    // Only now is the old peak of 250 passed, and the camera moves by the 760 points in excess.
    putBotAt(H / 2.0f + 1010.0f);
    EXPECT_FLOAT_EQ(scene->getPlayLayer()->getPositionY(), -1010.0f);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "10");
}

TEST_F(ScrollingTest, TheHostHearsOfTheScoresPassedOnTheWayUp)
{
    // Each frame of the climb puts the bot 100 points above mid-screen: at offset -300 it stands
    // at H / 2 + 400, the camera goes to -400 and the score reads 4.
    climbToScore(99);
    EXPECT_TRUE(host.calls.empty());
    climbToScore(100);
    climbToScore(150);
    EXPECT_EQ(host.calls, std::vector<std::string>{"trackEvent Score 100 Reached"});
    // 400 and 600 go by without a call, so the milestones are not simply every hundred.
    climbToScore(710);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"trackEvent Score 100 Reached", "trackEvent Score 200 Reached",
                                                    "trackEvent Score 300 Reached", "trackEvent Score 500 Reached",
                                                    "trackEvent Score 700 Reached"}));
}

// The score can rise by many in one frame, so a milestone has to be noticed as passed, not as
// equal to the current score.
TEST_F(ScrollingTest, AClimbThatJumpsOverAScoreStillTellsTheHostOnce)
{
    climbToScore(66);
    // 4900 points are 49 of score: 66 + 49 = 115, and no frame ever reads 100.
    putBotAt(H / 2.0f - scene->getCameraOffset() + 4900.0f);
    ASSERT_EQ(scene->getScore(), 115);
    EXPECT_EQ(host.calls, std::vector<std::string>{"trackEvent Score 100 Reached"});
    // From 115 to 315 in one frame: both milestones on the way are told, the lower one first.
    putBotAt(H / 2.0f - scene->getCameraOffset() + 20000.0f);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"trackEvent Score 100 Reached", "trackEvent Score 200 Reached",
                                                    "trackEvent Score 300 Reached"}));
}

TEST_F(ScrollingTest, ParallaxObjectsComeOnceTheScorePassesTenAtMostTwoAtATime)
{
    engine::seedRandom(7);
    // Ten itself is not enough; the next frame brings the score to 11 and with it the first
    // object.
    climbToScore(10);
    EXPECT_TRUE(scene->getParallaxList().empty());

    // The first is made just above the screen and moves at half the camera's speed at once.
    putBotAt(H / 2.0f - scene->getCameraOffset() + 100.0f);
    ASSERT_EQ(scene->getParallaxList().size(), 1u);
    const engine::Sprite* const first = scene->getParallaxList().front();
    // The camera rose 100 points in this frame, so the object sank by 50 from the top edge of the
    // screen.
    EXPECT_FLOAT_EQ(first->getPositionY(), H - 50.0f);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getLocalZOrder(), 3);

    // Up through fifty screens: never more than two, each dropped once below the screen, each new
    // one made above the last.
    std::size_t made = 1;
    // The reference keeps a dropped sprite alive and its address taken. Otherwise a new sprite
    // could be allocated in the same place, and the pointer comparison below would miss it.
    engine::RefPtr<engine::Sprite> newest(scene->getParallaxList().front());
    for (int step = 0; step < 50 * 50; ++step) {
        putBotAt(H / 2.0f - scene->getCameraOffset() + 28.4f);
        const engine::RefVector<engine::Sprite>& objects = scene->getParallaxList();
        ASSERT_LE(objects.size(), 2u);
        for (const engine::Sprite* object : objects) {
            // At y = -height the object's top edge touches the bottom of the screen; any lower and
            // it must already be gone.
            EXPECT_GE(object->getPositionY(), -object->getContentSize().height);
            EXPECT_EQ(object->getParent(), scene);
        }
        if (!objects.empty() && objects.back() != newest.get()) {
            ++made;
            if (objects.size() == 2) {
                const engine::Sprite* const below = objects.front();
                EXPECT_GE(objects.back()->getPositionY(), below->getPositionY() + below->getContentSize().height + 50.0f - 0.01f);
            }
            // A climb of 28.4 sinks an object by 14.2 in the frame that makes it; the other 0.1 is
            // for rounding.
            EXPECT_GE(objects.back()->getPositionY(), H - 14.3f);
            newest = objects.back();
        }
    }
    EXPECT_GT(made, 10u);
    int onScreen = 0;
    // Counted in the scene itself, so an object dropped from the list but left behind as a child
    // would show up here.
    for (const engine::Node* child : scene->getChildren()) onScreen += child->getLocalZOrder() == 3;
    EXPECT_EQ(onScreen, static_cast<int>(scene->getParallaxList().size()));
}

// Levels count from 1 and indexes from 0, and a level past the sixth stays on the last sky: 7 and
// 12 both give 5. With -1 the index moves one on from the current sky and wraps from 5 to 0.
TEST_F(ScrollingTest, ALevelNumberChoosesItsAtmosphereAndMinusOneTheNext)
{
    struct Case {
        int level;
        int index;
    };
    // The order of the rows matters, since all run on one scene: the first -1 gives 4 only because
    // level 4 before it left index 3.
    const Case cases[] = {{7, 5}, {1, 0}, {12, 5}, {4, 3}, {-1, 4}, {-1, 5}, {-1, 0}, {6, 5}, {2, 1}};
    // Out of play the camera asks for no change of its own.
    scene->setRunState(LOADING);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        scene->changeAtmosphereBackground(c.level);
        EXPECT_EQ(scene->getAtmosphereIndex(), c.index);
        runSeconds(1.05);
        const Color4B& background = BACKGROUND_COLORS[c.index];
        EXPECT_EQ(scene->getChildByName("bg")->getColor(), background.rgb());
        ASSERT_NE(gradient(), nullptr);
        EXPECT_EQ(gradient()->getStartColor(), GRADIENT_COLORS[c.index]);
        EXPECT_EQ(gradient()->getEndColor(), Color4B(255, 255, 255, GRADIENT_COLORS[c.index].a));
        EXPECT_EQ(gradient()->getOpacity(), 255);
        EXPECT_EQ(gradient()->getLocalZOrder(), 1);
        EXPECT_TRUE(childrenNamed("gradient-old").empty());
    }
    // The background keeps the see-through of the first sky.
    EXPECT_EQ(scene->getChildByName("bg")->getOpacity(), 128);
}

TEST_F(ScrollingTest, TwoSkyChangesWithinASecondFadeBothOldGradientsOut)
{
    scene->setRunState(LOADING);
    engine::Node* const original = scene->getChildByName("gradient");
    scene->changeAtmosphereBackground(-1);
    // Kept by pointer, because the next change takes the name away from it.
    engine::Node* const second = gradient();
    runSeconds(0.5);
    scene->changeAtmosphereBackground(-1);
    EXPECT_EQ(childrenNamed("gradient-old"), (std::vector<engine::Node*>{original, second}));
    EXPECT_EQ(gradient()->getStartColor(), GRADIENT_COLORS[2]);
    EXPECT_EQ(gradient()->getOpacity(), 0);
    // The half-faded one goes on down from where it was, not up again.
    const int halfway = second->getOpacity();
    runSeconds(0.1);
    EXPECT_LT(second->getOpacity(), halfway);

    // By the end of this, 1.1 seconds have gone since the second change and both old layers have
    // left the scene, so the pointers to them must not be followed from here on.
    runSeconds(1.0);
    EXPECT_TRUE(childrenNamed("gradient-old").empty());
    EXPECT_EQ(childrenNamed("gradient").size(), 1u);
    EXPECT_EQ(gradient()->getOpacity(), 255);
}

TEST_F(ScrollingTest, TheSkyMovesOnAtTheTopOfEachLevelOfTheRun)
{
    StageHelper::getInstance()->setPosOffsetY(H / 2.0f);
    for (int level = 1; level <= 4; ++level) scene->loadLevel(level, level == 1);
    // Only the climb counts here; the levels' objects would get in the way.
    for (engine::Node* child : std::vector<engine::Node*>(scene->getPlayLayer()->getChildren())) {
        // The loop runs over a copy, because removeFromParent changes the child list.
        if (child != bot) child->removeFromParent();
    }
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const int threshold = scene->getAtmosphereThreshold(index);
        // A threshold already reached would let both climbs return at once and leave the edge
        // untested.
        ASSERT_GT(threshold, scene->getScore());
        climbToScore(threshold - 1);
        EXPECT_EQ(scene->getAtmosphereIndex(), index);
        climbToScore(threshold);
        EXPECT_EQ(scene->getAtmosphereIndex(), index + 1);
    }
    climbToScore(scene->getAtmosphereThreshold(3) - 1);
    EXPECT_EQ(scene->getAtmosphereIndex(), 3);
}

TEST_F(ScrollingTest, AfterTheFirstLevelChangeOnlyStarFieldsAreMade)
{
    engine::seedRandom(11);
    climbToScore(30);
    scene->clearOldLevelInfo();
    EXPECT_TRUE(scene->getParallaxList().empty());
    scene->loadBot();
    // putBotAt works on the fixture's pointers, so they have to be turned to the new bot before
    // the next climb.
    bot = scene->getBot();
    botBody = bot->getPhysicsBody();

    int fields = 0;
    engine::RefPtr<engine::Sprite> newest;
    for (int step = 0; step < 30 * 50; ++step) {
        putBotAt(H / 2.0f - scene->getCameraOffset() + 28.4f);
        const engine::RefVector<engine::Sprite>& objects = scene->getParallaxList();
        // Frames without a new object are skipped, so that a field is counted and checked once, in
        // the frame it appears.
        if (objects.empty() || objects.back() == newest.get()) continue;
        newest = objects.back();
        ++fields;
        EXPECT_EQ(newest->getContentSize(), engine::Size(W, H));
        EXPECT_GE(newest->getChildrenCount(), 2u);
        EXPECT_LE(newest->getChildrenCount(), 5u);
    }
    EXPECT_GT(fields, 5);
}

TEST_F(ScrollingTest, TheBottomCloudsAndStarsDriftIntoEndlessBands)
{
    // The bottom rows and the star bands, in the order they were made.
    std::vector<engine::Sprite*> back;
    std::vector<engine::Sprite*> front;
    std::vector<engine::Sprite*> stars;
    for (engine::Node* child : scene->getChildren()) {
        if (child->getLocalZOrder() != 2) continue;
        auto* const sprite = dynamic_cast<engine::Sprite*>(child);
        ASSERT_NE(sprite, nullptr);
        // Three kinds share z-order 2: the star bands are anchored at half height, and of the rest
        // the back row lies below zero. 0.5 has an exact float value, so the comparison is sound.
        if (sprite->getAnchorPoint().y == 0.5f) {
            stars.push_back(sprite);
        } else {
            (sprite->getPositionY() < 0.0f ? back : front).push_back(sprite);
        }
    }
    ASSERT_EQ(back.size(), 3u);
    ASSERT_EQ(front.size(), 3u);
    ASSERT_EQ(stars.size(), 2u);

    // On the 0.02 s timer: 8 points a second right, 12 left, the stars 4 right.
    const float backX = back[0]->getPositionX();
    const float frontX = front[2]->getPositionX();
    const float starsX = stars[0]->getPositionX();
    runSeconds(1.0);
    EXPECT_NEAR(back[0]->getPositionX() - backX, 8.0f, 0.2f);
    EXPECT_NEAR(front[2]->getPositionX() - frontX, -12.0f, 0.3f);
    EXPECT_NEAR(stars[0]->getPositionX() - starsX, 4.0f, 0.1f);

    // Twenty minutes on, each row is still one closed band across the screen (to well under a
    // pixel of rounding).
    const auto expectClosedBand = [](std::vector<engine::Sprite*> row, float screenWidth) {
        // Wrapping changes which sprite is leftmost, so neighbours are found by sorting. The row
        // is a copy, which leaves the caller's order alone.
        std::sort(row.begin(), row.end(), [](const engine::Sprite* a, const engine::Sprite* b) {
            return a->getPositionX() < b->getPositionX();
        });
        for (std::size_t i = 1; i < row.size(); ++i) {
            EXPECT_NEAR(row[i]->getPositionX(), row[i - 1]->getPositionX() + row[i - 1]->getContentSize().width, 0.25f);
        }
        EXPECT_LE(row.front()->getPositionX(), 0.0f);
        EXPECT_GE(row.back()->getPositionX() + row.back()->getContentSize().width, screenWidth);
    };
    // 60000 ticks of 0.02 s make 1200 s, in which the back row drifts 9600 points. Calling the
    // mover directly spares running whole frames for that time.
    for (int tick = 0; tick < 60000; ++tick) {
        scene->moveCloudsAndStars(0.02f);
        if (tick % 997 == 0) {
            expectClosedBand(back, W);
            expectClosedBand(front, W);
            expectClosedBand(stars, W);
        }
    }
}

} // namespace
