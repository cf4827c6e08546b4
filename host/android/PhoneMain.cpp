// The phone's entry: SDL's activity loads the library and calls SDL_main on a thread of its own,
// which stays the game's main thread until the game ends.

#include "host/android/AndroidHostServices.h"
#include "host/android/PhoneGame.h"

#include <SDL.h>

#include <string>

namespace {

// The app's internal storage; on a build for another system, the user's data folder.
std::string writableFolder()
{
#ifdef __ANDROID__
    const char* const internal = SDL_AndroidGetInternalStoragePath();
    return internal != nullptr ? std::string(internal) + "/" : std::string();
#else
    char* const path = SDL_GetPrefPath("", "skyplink");
    const std::string folder = path != nullptr ? path : "";
    SDL_free(path);
    return folder;
#endif
}

} // namespace

int SDL_main(int, char*[])
{
    // Touches arrive as fingers only, and the accelerometer through the sensor interface.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "SDL did not start: %s", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode screen{};
    const std::string folder = writableFolder();
    if (SDL_GetCurrentDisplayMode(0, &screen) != 0 || folder.empty()) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "no screen or no storage: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    int status = 1;
    {
        android::PhoneSetup setup;
        setup.writableFolder = folder;
        setup.frameWidth = screen.w;
        setup.frameHeight = screen.h;
        setup.beforeEachFrame = android::deliverHostAnswers;
        android::PhoneGame game;
        if (game.start(setup)) {
            game.run();
            status = 0;
        }
    }
    SDL_Quit();
    return status;
}
