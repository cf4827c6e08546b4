#include "host/android/PhoneGame.h"

#include "game/gameplay/GamePlayScene.h"
#include "game/screens/HomeLayer.h"
#include "game/ui/KDialog.h"
#include "game/objects/Bot.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include "tests/support/FreshInstall.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr int FRAME_WIDTH = 540;
constexpr int FRAME_HEIGHT = 960;
constexpr float DESIGN_HEIGHT = 1420.0f;

// The phone's entry and frame loop on SDL's offscreen driver, fed the events the system sends on
// a phone: fingers in shares of the screen, the back key, the accelerometer's readings and the
// lifecycle. On a fresh install the home screen is up by frame 90, with the daily bonus over it.
class PhoneGameTest : public testing::Test {
protected:
    void SetUp() override
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        android::PhoneSetup setup;
        setup.assetRoot = std::string(SKYPLINK_BINARY_DIR) + "/assets";
        setup.writableFolder = install.dataDirectory().path();
        setup.frameWidth = FRAME_WIDTH;
        setup.frameHeight = FRAME_HEIGHT;
        setup.deviceClockAndSound = false;
        ASSERT_TRUE(phone.start(setup));
        engine::AudioEngine::getInstance().clearEventLog();
    }

    static GamePlayScene* scene()
    {
        const engine::Scene* const running = engine::Director::getInstance().getRunningScene();
        if (running == nullptr) return nullptr;
        for (engine::Node* const child : running->getChildren()) {
            if (auto* const found = dynamic_cast<GamePlayScene*>(child)) return found;
        }
        return nullptr;
    }

    static const KDialog* topDialog()
    {
        const GamePlayScene* const play = scene();
        return play != nullptr && play->getFadingLayer() != nullptr ? KDialog::getTopDialog(*play->getFadingLayer())
                                                                     : nullptr;
    }

    // A finger at a design point, given as SDL gives it: shares of the screen from the top left.
    static void pushFinger(Uint32 type, float x, float y, SDL_FingerID finger = 7)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x / 800.0f;
        event.tfinger.y = 1.0f - y / DESIGN_HEIGHT;
        SDL_PushEvent(&event);
    }

    void tap(float x, float y)
    {
        pushFinger(SDL_FINGERDOWN, x, y);
        phone.run(1);
        pushFinger(SDL_FINGERUP, x, y);
        phone.run(1);
    }

    void pressBack()
    {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = SDLK_AC_BACK;
            SDL_PushEvent(&event);
            phone.run(1);
        }
    }

    static void push(Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    // The accelerometer of a phone tilted with its right edge down by `gravities` of tilt.
    static void pushTiltRight(float gravities)
    {
        SDL_Event event{};
        event.type = SDL_SENSORUPDATE;
        event.sensor.data[0] = -gravities * SDL_STANDARD_GRAVITY;
        event.sensor.data[2] = SDL_STANDARD_GRAVITY;
        SDL_PushEvent(&event);
    }

    // Closes the daily bonus with the back key, taps the home screen's play button, then the
    // screen to launch the bot.
    void playARun()
    {
        phone.run(90);
        ASSERT_NE(topDialog(), nullptr);
        pressBack();
        phone.run(40);
        ASSERT_EQ(topDialog(), nullptr);
        const HomeLayer* home = nullptr;
        for (engine::Node* const child : scene()->getChildren()) {
            if (auto* const found = dynamic_cast<HomeLayer*>(child)) home = found;
        }
        ASSERT_NE(home, nullptr);
        const engine::Node* const button = home->getChildByTag(HomeLayer::TAG_PLAY);
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        const engine::Vec2 centre = button->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
        tap(centre.x, centre.y);
        for (int i = 0; i < 600 && scene()->getRunState() != READY; ++i) phone.run(1);
        ASSERT_EQ(scene()->getRunState(), READY);
        tap(400.0f, 568.0f);
        for (int i = 0; i < 300 && scene()->getRunState() != PLAYING; ++i) phone.run(1);
        ASSERT_EQ(scene()->getRunState(), PLAYING);
    }

    testsupport::FreshInstall install;
    android::PhoneGame phone;
};

} // namespace

// One run, for the time it takes to reach play: tilting the right edge down then steers right.
TEST_F(PhoneGameTest, TheBackKeyClosesADialogFingersPlayAndTheTiltSteers)
{
    playARun();
    const auto& calls = install.host().calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "trackEvent Game Started"), 1);

    pushTiltRight(0.5f);
    phone.run(2);
    EXPECT_FLOAT_EQ(scene()->getTilt(), 0.5f);
    const float before = scene()->getBot()->getPositionX();
    phone.run(3);
    EXPECT_GT(scene()->getBot()->getPositionX(), before);
}

TEST_F(PhoneGameTest, TheBackgroundStopsFramesAndSoundsAndWritesTheStore)
{
    phone.run(90);
    engine::SettingsStore::getInstance().setStringForKey("written-on-the-way-out", "yes");
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    const std::uint64_t framesBefore = engine::Director::getInstance().getTotalFrames();
    phone.run(10);
    EXPECT_FALSE(engine::Director::getInstance().isAnimating());
    EXPECT_EQ(engine::Director::getInstance().getTotalFrames(), framesBefore);
    const std::vector<engine::AudioEvent>& sounds = engine::AudioEngine::getInstance().getEventLog();
    ASSERT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [](const engine::AudioEvent& e) { return e.type == engine::AudioEvent::Type::PAUSED; }));
    engine::SettingsStore::getInstance().reload();
    EXPECT_EQ(engine::SettingsStore::getInstance().getStringForKey("written-on-the-way-out"), "yes");

    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    phone.run(10);
    EXPECT_TRUE(engine::Director::getInstance().isAnimating());
    EXPECT_GT(engine::Director::getInstance().getTotalFrames(), framesBefore);
    const auto paused = std::find_if(sounds.begin(), sounds.end(),
                                     [](const engine::AudioEvent& e) { return e.type == engine::AudioEvent::Type::PAUSED; });
    EXPECT_TRUE(std::any_of(paused, sounds.end(),
                            [](const engine::AudioEvent& e) { return e.type == engine::AudioEvent::Type::RESUMED; }));
}

TEST_F(PhoneGameTest, TheSystemEndingTheAppEndsTheLoop)
{
    phone.run(10);
    push(SDL_APP_TERMINATING);
    phone.run();
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
}
