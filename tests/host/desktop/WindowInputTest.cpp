/*
 * Pushes hand-made SDL events into the queue, lets desktop::WindowInput drain them with
 * pollEvents, and compares what comes out with the lines in app.log. The recording scene and the
 * application share that one list, so the order of touches, keys and lifecycle calls can be
 * checked together. Tilt is read from what updateTilt returns instead.
 */
#include "host/desktop/WindowInput.h"

#include "engine/platform/Director.h"
#include "tests/host/desktop/InputRecorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Real SDL events pushed into the queue of a window on SDL's offscreen driver, read back as the
// engine's touches, keys and lifecycle calls.
class WindowInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Creating a window can queue events of its own; left there, they would be polled along
        // with the pushed ones.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        engine::Director& director = engine::Director::getInstance();
        // The frame matches the window's 540 by 960 pixels, so the window's middle (270, 480)
        // becomes (400, 710) in design points. Window y grows downwards and design y upwards: (0,
        // 960) becomes (0, 0).
        director.setFrameSize({540.0f, 960.0f});
        director.setDesignResolutionSize({800.0f, 1420.0f});
        desktoptest::runRecordingScene(app.log);
    }

    void TearDown() override
    {
        // The scene logs into app.log, so the director is reset while the fixture's members still
        // exist. The window is null if SetUp stopped before creating it.
        engine::Director::getInstance().reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void pushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) const
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window);
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    // The event's button mask stays zero, so whether a motion is a drag has to follow from the
    // button events pushed before it.
    void pushMouseMotion(int x, int y) const
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window);
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    static void pushKey(Uint32 type, SDL_Keycode key, bool repeat = false)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }

    void pushWindowEvent(Uint8 what) const
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window);
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    SDL_Window* window = nullptr;
    desktoptest::RecordingApplication app;
    host::Lifecycle lifecycle{app};
};

TEST_F(WindowInputTest, TheLeftButtonIsOneFingerInDesignPoints)
{
    desktop::WindowInput input(window, lifecycle);
    pushMouseMotion(10, 10); // no button held: nothing
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 480);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT);
    pushMouseMotion(540, 0);
    pushMouseButton(SDL_MOUSEBUTTONUP, 0, 960);
    pushMouseMotion(100, 100);
    input.pollEvents();
    EXPECT_EQ(app.log, (std::vector<std::string>{"began 400,710", "moved 800,1420", "ended 0,0"}));
}

TEST_F(WindowInputTest, EscapeAndBackspaceAreTheBackKeyOncePerPress)
{
    desktop::WindowInput input(window, lifecycle);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, true);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDLK_q);
    input.pollEvents();
    EXPECT_EQ(app.log, (std::vector<std::string>{"key down 6", "key up 6", "key down 6", "key up 6"}));
}

TEST_F(WindowInputTest, ArrowsAndLettersTilt)
{
    desktop::WindowInput input(window, lifecycle);
    pushKey(SDL_KEYDOWN, SDLK_RIGHT);
    input.pollEvents();
    for (int i = 0; i < 30; ++i) input.updateTilt(1.0f / 60.0f);
    // A step of zero seconds reads the tilt without moving it on. The 30 frames before it, half a
    // second, are enough to reach full tilt.
    EXPECT_FLOAT_EQ(input.updateTilt(0.0f), 1.0f);

    pushKey(SDL_KEYUP, SDLK_RIGHT);
    pushKey(SDL_KEYDOWN, SDLK_a);
    input.pollEvents();
    // Twice as many frames, since the tilt now travels from 1 through 0 to -1.
    for (int i = 0; i < 60; ++i) input.updateTilt(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(input.updateTilt(0.0f), -1.0f);
}

TEST_F(WindowInputTest, FocusSendsTheGameToTheBackgroundAndBackAndLetsGoOfEverything)
{
    desktop::WindowInput input(window, lifecycle);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 270, 480);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushMouseButton(SDL_MOUSEBUTTONUP, 270, 480); // after the cancel: not an end
    input.pollEvents();
    // Two focus losses give one background call. The touch is cancelled and the back key released
    // before it, so the game does not go to the background with either still held.
    ASSERT_EQ(app.log.size(), 5u);
    EXPECT_EQ(app.log[0], "began 400,710");
    EXPECT_EQ(app.log[1], "key down 6");
    EXPECT_EQ(app.log[2].rfind("cancelled", 0), 0u) << app.log[2];
    EXPECT_EQ(app.log[3], "key up 6");
    EXPECT_EQ(app.log[4], "background");
    for (int i = 0; i < 60; ++i) input.updateTilt(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(input.updateTilt(0.0f), 0.0f); // the left arrow was let go with the focus

    app.log.clear();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    input.pollEvents();
    EXPECT_EQ(app.log, (std::vector<std::string>{"foreground"}));
    EXPECT_TRUE(input.isCloseRequested());
}

} // namespace
