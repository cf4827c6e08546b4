/*
 * Brings the game up on a phone screen and takes it down again. start sets the file paths first,
 * then creates the application, whose surface attributes the window needs, and then connects view,
 * renderer, sound, input and loop before launching the game. run hands over to the loop, and the
 * destructor undoes the steps, also after a start that failed halfway.
 */
#include "host/android/PhoneGame.h"

#include "host/common/SurfaceAttributes.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "game/app/AppDelegate.h"

#include <SDL.h>

namespace android {

namespace {

const char* const title = "Skyplink";

std::unique_ptr<engine::WindowRenderer> openWindow(const PhoneSetup& setup,
                                                   const engine::GLContextAttributes& attributes)
{
    // SDL applies these attributes only to windows created afterwards, so this must come before
    // create.
    host::requestSurfaceAttributes(attributes);
    // The window fills the screen, which is the frame.
    const engine::WindowPlacement wholeScreen{0, 0, setup.frameWidth, setup.frameHeight};
    std::unique_ptr<engine::WindowRenderer> window =
        engine::WindowRenderer::create(title, setup.frameWidth, setup.frameHeight, wholeScreen);
    if (window) return window;
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "trying again with the device's own surface attributes");
    // Without the reset the second attempt would ask for the same attributes again; if it fails
    // too, the caller gets null.
    SDL_GL_ResetAttributes();
    return engine::WindowRenderer::create(title, setup.frameWidth, setup.frameHeight, wholeScreen);
}

} // namespace

PhoneGame::~PhoneGame()
{
    // The scene and the sounds go before the window their textures live on.
    engine::Director::getInstance().reset();
    engine::AudioEngine::getInstance().close();
    // The loop refers to the input and the lifecycle, and the input to the lifecycle, so the users
    // go first.
    loop.reset();
    input.reset();
    window.reset();
    // Only a successful start of the subsystem is balanced here, and only once the window is gone.
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PhoneGame::start(const PhoneSetup& setup)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(setup.assetRoot);
    files.setWritablePath(setup.writableFolder);
    deviceClock = setup.deviceClockAndSound;

    app = createApplication();
    videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "no video: %s", SDL_GetError());
        return false;
    }
    window = openWindow(setup, app->getGLContextAttributes());
    if (!window) return false;
    engine::Director& director = engine::Director::getInstance();
    director.setView(std::make_unique<engine::View>(
        title, engine::Size{static_cast<float>(setup.frameWidth), static_cast<float>(setup.frameHeight)}));
    // The director gets a plain pointer; this object still owns the window and must keep it while
    // the director draws.
    director.setRenderer(window.get());
    // Without the device clock the mixer is not even asked for, and a missing audio device does
    // not fail the start.
    if (deviceClock && !engine::AudioEngine::getInstance().useMixerOutput()) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no audio device, the game plays silently");
    }

    lifecycle = std::make_unique<host::Lifecycle>(*app);
    input = std::make_unique<PhoneInput>(*lifecycle, setup.beforeEachFrame);
    loop = std::make_unique<host::RunLoop>(*input, *lifecycle);
    if (!app->applicationDidFinishLaunching()) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "the game did not start");
        return false;
    }
    return true;
}

void PhoneGame::run(std::optional<long long> frames)
{
    // The loop is null when start failed before creating it; an empty `frames` sets no limit.
    if (loop) loop->run({deviceClock, frames});
}

} // namespace android
