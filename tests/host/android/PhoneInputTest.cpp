/*
 * Pushes SDL events into the queue, lets PhoneInput handle them in beforeFrame, and compares what
 * reached the scene and the application. Events pushed before one beforeFrame are handled in that
 * call, in the order they were pushed. Two logs are kept: the fixture's own has touches with their
 * ids, the application's has touches without ids, keys and lifecycle calls.
 */
#include "host/android/PhoneInput.h"

#include "tests/host/desktop/InputRecorder.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The phone's input alone, fed the events a phone's SDL sends, over a scene that notes each touch
// with its id ("began 1 400,710"), each key and each lifecycle call.
class PhoneInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events left in the queue by an earlier test would otherwise show up in this one's logs.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize({540.0f, 960.0f});
        director.setDesignResolutionSize({800.0f, 1420.0f});
        engine::Scene* const scene = desktoptest::runRecordingScene(app.log);
        auto* const touches = engine::TouchListener::create();
        // Makes a handler that logs under the given word. Only the pointer is captured, which is
        // enough for string literals. Positions are rounded to whole points, so float noise cannot
        // upset the comparisons.
        const auto note = [this](const char* what) {
            return [this, what](const engine::Touch& touch, engine::Event&) {
                const engine::Vec2 at = touch.getLocation();
                log.push_back(std::string(what) + " " + std::to_string(touch.getId()) + " " +
                              std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
            };
        };
        // Began has to return a value, unlike the other three, so the handler is wrapped to answer
        // true for each touch.
        touches->onTouchBegan = [began = note("began")](const engine::Touch& touch, engine::Event& event) {
            began(touch, event);
            return true;
        };
        touches->onTouchMoved = note("moved");
        touches->onTouchEnded = note("ended");
        touches->onTouchCancelled = note("cancelled");
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);
    }

    void TearDown() override
    {
        // The director outlives the test, while the listener's handlers point into this fixture.
        engine::Director::getInstance().reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // The position is in shares of the screen from the top left, y downwards.
    static void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    static void pushKey(Uint32 type, bool repeat = false)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = SDLK_AC_BACK;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }

    static void push(Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    // Declared before the lifecycle, which is constructed with it.
    desktoptest::RecordingApplication app;
    host::Lifecycle lifecycle{app};
    // Touches with their ids; touches without, keys and the lifecycle go to the application's log.
    std::vector<std::string> log;
};

} // namespace

TEST_F(PhoneInputTest, EachFingerIsATouchNumberedFromZeroInDesignPoints)
{
    android::PhoneInput input(lifecycle, nullptr);
    pushFinger(SDL_FINGERDOWN, 70, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 71, 0.0f, 1.0f);
    pushFinger(SDL_FINGERMOTION, 70, 1.0f, 0.0f);
    pushFinger(SDL_FINGERUP, 70, 1.0f, 0.0f);
    // Finger 70 has gone up and freed number 0, so this one takes it while 71 keeps 1.
    pushFinger(SDL_FINGERDOWN, 72, 0.25f, 0.75f);
    pushFinger(SDL_FINGERUP, 73, 0.5f, 0.5f); // never went down: not ours
    pushFinger(SDL_FINGERUP, 71, 0.0f, 1.0f);
    input.beforeFrame(0, 1.0f / 60.0f);
    // Shares become points of 800 by 1420 with y turned upwards: 0.25, 0.75 gives 0.25 * 800 = 200
    // and (1 - 0.75) * 1420 = 355.
    EXPECT_EQ(log, (std::vector<std::string>{"began 0 400,710", "began 1 0,0", "moved 0 800,1420", "ended 0 800,1420",
                                             "began 0 200,355", "ended 1 0,0"}));
}

TEST_F(PhoneInputTest, TheBackKeyIsOnePressAndOneRelease)
{
    android::PhoneInput input(lifecycle, nullptr);
    pushKey(SDL_KEYDOWN);
    // A held key repeats its down event; the repeat adds no line to the log.
    pushKey(SDL_KEYDOWN, true);
    pushKey(SDL_KEYUP);
    input.beforeFrame(0, 1.0f / 60.0f);
    EXPECT_EQ(app.log, (std::vector<std::string>{"key down 6", "key up 6"}));
}

TEST_F(PhoneInputTest, TheBackgroundLetsGoOfFingersKeyAndTiltAndTerminatingEnds)
{
    int frames = 0;
    android::PhoneInput input(lifecycle, [&frames] { ++frames; });
    SDL_Event tilt{};
    tilt.type = SDL_SENSORUPDATE;
    // A quarter of gravity along negative x reads as a tilt of 0.25: the sign is turned and the
    // value divided by standard gravity.
    tilt.sensor.data[0] = -SDL_STANDARD_GRAVITY / 4.0f;
    SDL_PushEvent(&tilt);
    pushFinger(SDL_FINGERDOWN, 70, 0.5f, 0.5f);
    pushKey(SDL_KEYDOWN);
    input.beforeFrame(0, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(input.getTilt(), 0.25f);

    push(SDL_APP_WILLENTERBACKGROUND);
    pushFinger(SDL_FINGERUP, 70, 0.5f, 0.5f); // after the cancel: not an end
    input.beforeFrame(1, 1.0f / 60.0f);
    // The cancel and the key's release come from the background event itself, as no key up was
    // pushed, and both reach the application before it is told of the background.
    EXPECT_EQ(app.log, (std::vector<std::string>{"began 400,710", "key down 6", "cancelled 400,710", "key up 6",
                                                 "background"}));
    EXPECT_EQ(input.getTilt(), 0.0f);
    EXPECT_FALSE(input.isEndRequested());

    push(SDL_APP_DIDENTERFOREGROUND);
    push(SDL_APP_TERMINATING);
    input.beforeFrame(2, 1.0f / 60.0f);
    // Terminating adds no line after this one; it only shows in isEndRequested.
    EXPECT_EQ(app.log.back(), "foreground");
    EXPECT_TRUE(input.isEndRequested());
    // The callback ran once for each beforeFrame, in the background and when ending too.
    EXPECT_EQ(frames, 3);
}
