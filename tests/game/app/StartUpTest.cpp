/*
 * Starts the application from cold on a fresh install and follows it frame by frame through the
 * splash to the home screen. Most tests begin with launch(), which clears what earlier tests left
 * in the director and the caches, then starts the app and runs one frame. From there
 * completeLoads() ends the background picture loads and further counted frames bring the
 * hand-over, observed through runningSplash(), homeIsRunning() and the calls the host recorded.
 * The director, caches and file search folders are shared by the whole program, so the clearing in
 * launch() and TearDown() keeps the tests independent.
 */
#include "game/app/AppDelegate.h"
#include "game/app/KvoGame.h"
#include "game/app/SplashScene.h"
#include "game/gameplay/GamePlayScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/events/InputFeed.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include "support/FreshInstall.h"
#include "support/HeadlessDriver.h"

#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Director;

class StartUpTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Every load of the splash completes before the next test begins.
        engine::TextureCache::getInstance().waitForAsyncLoads();
        Director::getInstance().reset();
        // Start-up picks a search folder to suit the frame size, and the shared FileUtils would
        // otherwise carry it into the next test.
        engine::FileUtils::getInstance().setSearchFolders({});
    }

    // A cold start: nothing left in the caches by an earlier test of this program.
    void launch(const engine::Size& frame)
    {
        Director::getInstance().reset();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        // Must precede the launch: the view made there takes this size, while a view the director
        // already has is kept.
        engine::View::setDefaultFrameSize(frame);
        // A failed ASSERT leaves only this helper, not the calling test, so callers still check
        // for the splash themselves.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        testsupport::runFrames(1);
    }

    // The splash is a child of the running scene, not the scene itself. Gives null when there is
    // no scene, when the scene does not have exactly one child, or when that child is of another
    // type, as after the hand-over.
    static SplashScene* runningSplash()
    {
        engine::Scene* const scene = Director::getInstance().getRunningScene();
        if (scene == nullptr || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<SplashScene*>(scene->getChildren().front());
    }

    // The gameplay scene, entered with the home screen flying in.
    static bool homeIsRunning()
    {
        engine::Scene* const scene = Director::getInstance().getRunningScene();
        // Unlike the splash's scene, this one may hold further children; the gameplay layer is
        // looked for at the front only.
        if (scene == nullptr || scene->getChildrenCount() == 0) return false;
        const auto* const gamePlay = dynamic_cast<const GamePlayScene*>(scene->getChildren().front());
        // The mode tells the home entrance from gameplay entered in another way.
        return gamePlay != nullptr && gamePlay->getShowingMode() == SHOW_HOME_ENTRANCE;
    }

    // Frames until every background load has completed.
    static void completeLoads()
    {
        engine::TextureCache::getInstance().waitForAsyncLoads();
        testsupport::runFrames(1);
    }

    // The hand-over reports the score to the host, so this count shows how often it was made.
    long scoreReports() const
    {
        const auto& calls = install.host().calls;
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.rfind("updateScore ", 0) == 0; });
    }

    // Declared before app, so it is built first and destroyed last, and the app lives wholly
    // within the install.
    testsupport::FreshInstall install;
    AppDelegate app;
};

} // namespace

TEST_F(StartUpTest, TheFrameDecidesScreenClassDesignSizeAndPictureSize)
{
    struct Case {
        engine::Size frame;
        SCREENTYPE type;
        float designHeight;
        const char* folder;
        float contentScale;
    };
    // In these rows the shape decides the class and design height, the pixel width the folder and
    // scale: 800 x 1280 and 1200 x 1920 are both 1.6 high for their width and share 1310, yet take
    // w800 at 1.0 and w1600 at 2.0.
    const Case cases[] = {
        {{1080, 1920}, SCREEN_16_9, 1420.0f, "w1600", 2.0f},
        {{1200, 1920}, SCREEN_16_10, 1310.0f, "w1600", 2.0f},
        {{640, 960}, SCREEN_3_2, 1200.0f, "w800", 1.0f},
        {{1536, 2048}, SCREEN_4_3, 1067.5f, "w1600", 2.0f},
        {{800, 1280}, SCREEN_16_10, 1310.0f, "w800", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
        launch(c.frame);
        const Director& director = Director::getInstance();
        ASSERT_NE(director.getView(), nullptr);
        EXPECT_EQ(director.getView()->getTitle(), "Skyplink");
        EXPECT_TRUE(director.getView()->isAccelerometerEnabled());
        EXPECT_EQ(director.getFrameSize(), c.frame);
        EXPECT_EQ(director.getDesignResolutionSize(), engine::Size(800.0f, c.designHeight));
        EXPECT_EQ(KvoGame::getInstance()->getScreenType(), c.type);
        // The whole list is compared, so a folder left from the previous pass of the loop would
        // fail here.
        EXPECT_EQ(engine::FileUtils::getInstance().getSearchFolders(), std::vector<std::string>{std::string(c.folder) + "/"});
        EXPECT_EQ(director.getContentScaleFactor(), c.contentScale);
        // The interval is a float widened to double; 1.0 / 60.0 worked out in double differs
        // slightly and would not compare equal.
        EXPECT_EQ(director.getAnimationInterval(), static_cast<double>(1.0f / 60.0f));
        EXPECT_NE(runningSplash(), nullptr);
        // Ends this pass's loads before the next launch empties the texture cache.
        engine::TextureCache::getInstance().waitForAsyncLoads();
    }
}

TEST_F(StartUpTest, AViewTheHostMadeIsKept)
{
    // launch() is not used here because it begins by resetting the director. The title stays the
    // host's, and the screen class comes from this view's frame: 1280 / 720 is 16:9.
    Director::getInstance().setView(std::make_unique<engine::View>("Phone", engine::Size{720, 1280}));
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(Director::getInstance().getView()->getTitle(), "Phone");
    EXPECT_EQ(KvoGame::getInstance()->getScreenType(), SCREEN_16_9);
}

TEST_F(StartUpTest, TheSplashIsRedWithTheTurningLogo)
{
    launch({540, 960});
    SplashScene* const splash = runningSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getColor(), (engine::Color3B{224, 12, 12}));
    EXPECT_EQ(splash->getOpacity(), 255);
    ASSERT_EQ(splash->getChildrenCount(), 2u);
    const engine::Node* const logo = splash->getChildren()[0];
    // Held: with the pictures already cached the splash may hand over while the gears turn.
    const engine::RefPtr<engine::Node> brain = splash->getChildren()[1];
    // The middle of the 800 x 1420 design area.
    EXPECT_EQ(logo->getPosition(), (engine::Vec2{400.0f, 710.0f}));
    EXPECT_EQ(brain->getPositionX(), 400.0f);
    EXPECT_GT(brain->getPositionY(), logo->getPositionY());
    ASSERT_EQ(brain->getChildrenCount(), 2u);
    const float bigGearAngle = brain->getChildren()[0]->getRotation();
    testsupport::runSeconds(0.05);
    // 0.05 s is three frames, and 2.25 degrees in that time is 45 a second. The tolerance allows
    // about one frame's turn, 0.75, either way.
    EXPECT_NEAR(brain->getChildren()[0]->getRotation() - bigGearAngle, 2.25f, 0.8f);
}

TEST_F(StartUpTest, HandsOverATenthOfASecondAfterTheLastLoad)
{
    launch({540, 960});
    ASSERT_NE(runningSplash(), nullptr);
    completeLoads();
    ASSERT_EQ(runningSplash()->getLoadedTextureCount(), SplashScene::TEXTURE_COUNT);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("game1.plist"));
    // With the frame run by completeLoads() this makes five, 5/60 = 0.083 s, just short of the
    // tenth.
    testsupport::runFrames(4);
    EXPECT_NE(runningSplash(), nullptr);
    EXPECT_EQ(scoreReports(), 0);
    // Eight frames now, 0.133 s, past the tenth.
    testsupport::runFrames(3);
    EXPECT_TRUE(homeIsRunning());
    // Compares the full list, so it also shows that the host was asked for nothing else up to this
    // point.
    EXPECT_EQ(install.host().calls, std::vector<std::string>{"updateScore 0"});
}

TEST_F(StartUpTest, TheLogosSheetGoesWithTheSplash)
{
    launch({540, 960});
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Both are present first, so their absence later means removal and not a load that never
    // happened.
    ASSERT_NE(textures.getTextureForKey("splash.png"), nullptr);
    ASSERT_NE(frames.getSpriteFrameByName("kvoworks.png"), nullptr);
    completeLoads();
    testsupport::runFrames(8);
    ASSERT_TRUE(homeIsRunning());
    EXPECT_EQ(textures.getTextureForKey("splash.png"), nullptr);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("splash.plist"));
    EXPECT_EQ(frames.getSpriteFrameByName("kvoworks.png"), nullptr);
    // The game's own sheets stay.
    EXPECT_NE(frames.getSpriteFrameByName("orb.png"), nullptr);
}

TEST_F(StartUpTest, TheHomeScreensMoundPagesLoadDuringTheSplash)
{
    launch({540, 960});
    completeLoads();
    const engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const char* page : {"spine/mound-z-01.png", "spine/mound-z-02.png", "spine/mound-z-11.png",
                             "spine/mound-z-14.png", "spine/mound-z-21.png", "spine/mound-z-24.png"}) {
        EXPECT_NE(textures.getTextureForKey(page), nullptr) << page;
    }
    // They are not among the pictures the hand-over waits for.
    EXPECT_EQ(runningSplash()->getLoadedTextureCount(), SplashScene::TEXTURE_COUNT);
}

TEST_F(StartUpTest, EveryCompletionCountsWhateverItsOrderOrResult)
{
    // No pictures at all; the game's font alone, without which no screen can be made.
    testsupport::TempDirectory noPictures;
    std::filesystem::create_directories(noPictures.file("fonts"));
    std::filesystem::copy_file(std::string(SKYPLINK_BINARY_DIR) + "/assets/fonts/MuseoSansRounded-1000.ttf",
                               noPictures.file("fonts/MuseoSansRounded-1000.ttf"));
    // Has to come before launch(), which starts the loading.
    install.useAssets(noPictures.path());
    launch({540, 960});
    SplashScene* const splash = runningSplash();
    ASSERT_NE(splash, nullptr);
    // Without its sheet the splash has neither logo nor gears, where it otherwise has two
    // children.
    EXPECT_EQ(splash->getChildrenCount(), 0u);
    // Completions of the splash's own requests (all failing here) and further ones arrive
    // interleaved; the hand-over is still made once.
    for (int i = 0; i < 25; ++i) splash->textureLoadedCallBack(nullptr);
    completeLoads();
    testsupport::runSeconds(0.2);
    EXPECT_TRUE(homeIsRunning());
    // A second hand-over would show as a second report.
    EXPECT_EQ(scoreReports(), 1);
}

TEST_F(StartUpTest, TheBackKeyEndsTheApplicationDuringTheSplash)
{
    launch({540, 960});
    // Neither the release of another key nor the press of the back key ends the application; the
    // release of the back key does.
    engine::input::keyReleased(engine::KeyCode::SPACE);
    engine::input::keyPressed(engine::KeyCode::BACK);
    EXPECT_FALSE(Director::getInstance().isEndRequested());
    engine::input::keyReleased(engine::KeyCode::BACK);
    EXPECT_TRUE(Director::getInstance().isEndRequested());
}

TEST_F(StartUpTest, TheBackgroundStopsFramesAndSound)
{
    launch({540, 960});
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    const int music = audio.play(std::string(SKYPLINK_SOURCE_DIR) + "/tests/engine/audio/data/half-second.wav", true);
    ASSERT_NE(music, engine::AudioEngine::INVALID_AUDIO_ID);
    // Taken just before the move to the background, as the base for both counts below.
    const std::uint64_t frames = Director::getInstance().getTotalFrames();

    app.applicationDidEnterBackground();
    testsupport::runFrames(10);
    EXPECT_EQ(Director::getInstance().getTotalFrames(), frames);
    EXPECT_EQ(audio.getState(music), engine::AudioState::PAUSED);

    app.applicationWillEnterForeground();
    testsupport::runFrames(10);
    // Exactly the ten frames run since the return: those asked for in the background are not made
    // up afterwards.
    EXPECT_EQ(Director::getInstance().getTotalFrames(), frames + 10);
    EXPECT_EQ(audio.getState(music), engine::AudioState::PLAYING);
}
