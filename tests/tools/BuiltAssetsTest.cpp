// The built asset root read through the engine itself: every skeleton with its animations, skins,
// events and slots, every particle file with its texture and every sprite sheet, at both picture
// sizes. (tools/check_manifest.py checks the same names from Python; this proves the engine's
// readers accept what the pipeline writes.)

#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One skeleton by its file name under spine/ without the extension, and the animations it must
// have. The same name leads to its .skel, .atlas and .png files.
struct SkeletonCase {
    std::string name;
    std::vector<std::string> animations;
};

// The list is built on the first call and kept, so the returned reference stays valid for the
// whole run. An entry added here comes under the load test, and under the hit box test as well
// when its name starts with "mound-z-".
const std::vector<SkeletonCase>& skeletons()
{
    static const std::vector<SkeletonCase> cases = [] {
        std::vector<SkeletonCase> list = {
            {"bot", {"idle", "launch", "jump", "horn powerup jump", "orb powerup jump", "obtain orb", "orb powerup",
                     "wing powerup", "horn powerup", "orb powerup ending", "horn powerup ending", "hit enemy"}},
            {"launch_mound", {"idle", "bounce"}},
            {"ufo", {"default", "hole"}},
            {"sun", {"default"}},
            {"logotype", {"enter", "exit"}},
            {"orb", {"animation"}},
            {"orb_ui", {"animation"}},
            {"platform_breaking_small", {"breaking"}},
            {"platform_breaking_medium", {"breaking"}},
            {"platform_breaking_large", {"breaking"}},
            {"platform_jumpy", {"animation"}},
            {"powerup_wing", {"animation"}},
            {"powerup_horn", {"animation"}},
            {"powerup_vacuum", {"animation"}},
        };
        // Each enemy also has a skeleton with the suffix "_coonhat" and the same three animations,
        // so this loop adds four entries.
        for (const std::string enemy : {"enemy_winged", "enemy_spiral"}) {
            list.push_back({enemy, {"spinning", "flying", "death"}});
            list.push_back({enemy + "_coonhat", {"spinning", "flying", "death"}});
        }
        for (const std::string mound : {"01", "02", "11", "12", "13", "14", "21", "22", "23", "24"}) {
            list.push_back({"mound-z-" + mound, {"idle", "bounce"}});
        }
        return list;
    }();
    return cases;
}

// Each test runs once with the small and once with the large pictures.
class BuiltAssetsTest : public testing::TestWithParam<const char*> {
protected:
    // The parameter is the picture folder to search, so each run reads its own picture size. The
    // renderer is in place before a test body loads textures, and a failed assertion here keeps
    // the body from running.
    void SetUp() override
    {
        FileUtils::getInstance().setAssetRoot(SKYPLINK_BINARY_DIR "/assets");
        FileUtils::getInstance().setSearchFolders({GetParam()});
        Director& director = Director::getInstance();
        director.setFrameSize({64, 64});
        director.setDesignResolutionSize({64, 64});
        renderer = OffscreenRenderer::create(64, 64);
        ASSERT_NE(renderer, nullptr);
        director.setRenderer(renderer.get());
    }

    void TearDown() override
    {
        // The cache outlives the test, and both picture sizes use the same file names, so it is
        // emptied for the next run. This happens while the renderer still exists, and the director
        // lets go of the renderer before it is destroyed.
        TextureCache::getInstance().removeAllTextures();
        Director::getInstance().reset();
        renderer.reset();
    }

    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_P(BuiltAssetsTest, EverySkeletonLoadsWithItsPageAndAnimations)
{
    for (const SkeletonCase& skeleton : skeletons()) {
        SCOPED_TRACE(skeleton.name);
        SkeletonNode* const node =
            SkeletonNode::create("spine/" + skeleton.name + ".skel", "spine/" + skeleton.name + ".atlas", 0.5f);
        // Ends the test at the first skeleton that fails to load, because the node is used below.
        // The softer checks that follow let one run report several missing pages or animations.
        ASSERT_NE(node, nullptr);
        EXPECT_NE(TextureCache::getInstance().addImage("spine/" + skeleton.name + ".png"), nullptr);
        for (const std::string& animation : skeleton.animations) {
            EXPECT_NE(node->setAnimation(0, animation, false), nullptr) << animation;
        }
    }
}

TEST_P(BuiltAssetsTest, BotHasTheLaunchEventAndASkinPerNamedAccessory)
{
    SkeletonNode* const bot = SkeletonNode::create("spine/bot.skel", "spine/bot.atlas", 0.39f);
    ASSERT_NE(bot, nullptr);
    for (const std::string skin : {"coonhat", "moundhat", "chefhat", "halo", "horns"}) {
        EXPECT_TRUE(bot->setSkin(skin)) << skin;
    }
    std::vector<std::string> events;
    bot->setEventListener([&](const TrackEntry&, const std::string& name) { events.push_back(name); });
    bot->setAnimation(0, "launch", false);
    // The bot is in no running scene, so the test advances it by hand: 90 frames of 1/60 s, or 1.5
    // seconds of the launch.
    for (int frame = 0; frame < 90; ++frame) {
        bot->update(1.0f / 60.0f);
    }
    // Comparing the whole list demands that the event fires exactly once in that time and that no
    // other event fires.
    EXPECT_EQ(events, std::vector<std::string>{"launch-game"});
}

TEST_P(BuiltAssetsTest, SaucerDropsTheBotAndMoundsHaveHitBoxes)
{
    SkeletonNode* const ufo = SkeletonNode::create("spine/ufo.skel", "spine/ufo.atlas", 0.5f);
    ASSERT_NE(ufo, nullptr);
    int dropped = 0;
    // The comparison adds 1 for the awaited event and 0 for others.
    ufo->setEventListener([&](const TrackEntry&, const std::string& name) { dropped += name == "enter-bot"; });
    ufo->setAnimation(0, "default", false);
    // 240 frames are 4 seconds. The animation is not looped, so a second drop would be an error
    // and not a new round.
    for (int frame = 0; frame < 240; ++frame) {
        ufo->update(1.0f / 60.0f);
    }
    EXPECT_EQ(dropped, 1);
    for (const SkeletonCase& skeleton : skeletons()) {
        // True only when the name starts with the prefix, so "launch_mound" is passed over.
        if (skeleton.name.rfind("mound-z-", 0) == 0) {
            SkeletonNode* const mound = SkeletonNode::create("spine/" + skeleton.name + ".skel",
                                                             "spine/" + skeleton.name + ".atlas", 0.5f);
            ASSERT_NE(mound, nullptr);
            EXPECT_GE(mound->getSlotAttachmentVertices("bounding box").size(), 6u) << skeleton.name;
        }
    }
}

// Creation, texture and particle count are checked apart, so a file that parses but has no picture
// or no particles still fails.
TEST_P(BuiltAssetsTest, EveryParticleFileLoadsWithItsTexture)
{
    for (const std::string name : {"wing powerup trail", "jump platform trail", "obtain orb", "obtain wing powerup",
                                   "obtain horn powerup", "obtain orb powerup"}) {
        ParticleSystem* const particles = ParticleSystem::create("particles/" + name + ".plist");
        ASSERT_NE(particles, nullptr) << name;
        EXPECT_NE(particles->getTexture(), nullptr) << name;
        EXPECT_GT(particles->getTotalParticles(), 0) << name;
    }
}

TEST_P(BuiltAssetsTest, SpriteSheetsRegisterTheirFrames)
{
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    for (const std::string sheet : {"splash", "game1", "game2", "game3"}) {
        EXPECT_TRUE(frames.addSpriteFramesWithFile(sheet + ".plist", sheet + ".png")) << sheet;
    }
    // Looked up in the shared cache once all four sheets are registered, so the check does not
    // depend on which sheet holds a frame.
    for (const std::string name : {"kvoworks.png", "orb.png", "btn-scale9-1.png", "platform-jumpy.png",
                                   "black hole.png", "achievement_locked.png", "coonhat.png"}) {
        EXPECT_NE(frames.getSpriteFrameByName(name), nullptr) << name;
    }
}

// Each value is a folder inside the asset root and reaches the fixture as its parameter. Another
// picture size needs only another value here.
INSTANTIATE_TEST_SUITE_P(PictureSizes, BuiltAssetsTest, testing::Values("w800", "w1600"));

} // namespace
