#include "game/app/AppDelegate.h"

#include "game/app/KvoGame.h"
#include "game/app/ScreenType.h"
#include "game/app/SplashScene.h"

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace {

// Frames wider than this get the double-size pictures.
constexpr float SMALL_PICTURES_MAX_WIDTH = 800.0f;

// The sheets keep their frames 2 pixels apart at the small size: reduced to no less than half
// that, a stored pixel never covers two frames.
constexpr float LEAST_PICTURE_SHARE = 0.5f;

// Pictures are stored at no more pixels than the screen shows of them: a screen of fewer pixels
// per point than the picture folder's keeps them reduced to its own density.
void keepPicturesAtScreenDensity(const engine::Director& director)
{
    const engine::Vec2 screenPixelsPerPoint = director.getFrameScale();
    const float share = std::max(screenPixelsPerPoint.x, screenPixelsPerPoint.y) / director.getContentScaleFactor();
    engine::TextureCache::getInstance().setResolutionLimit(std::clamp(share, LEAST_PICTURE_SHARE, 1.0f));
}

} // namespace

engine::GLContextAttributes AppDelegate::getGLContextAttributes() const
{
    engine::GLContextAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    return attributes;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director& director = engine::Director::getInstance();
    if (director.getView() == nullptr) {
        director.setView(std::make_unique<engine::View>("Skyplink", engine::View::getDefaultFrameSize()));
    }
    engine::View& view = *director.getView();
    director.setAnimationInterval(1.0f / 60.0f);
    const engine::Size frame = view.getFrameSize();

    KvoGame* const game = KvoGame::getInstance();
    const SCREENTYPE type = getScreenTypeForFrame(frame);
    game->setScreenType(type);
    director.setDesignResolutionSize(getDesignResolutionForScreenType(type));

    const bool largePictures = frame.width > SMALL_PICTURES_MAX_WIDTH;
    engine::FileUtils::getInstance().setSearchFolders({largePictures ? "w1600" : "w800"});
    director.setContentScaleFactor(largePictures ? 2.0f : 1.0f);
    keepPicturesAtScreenDensity(director);

    view.setAccelerometerEnabled(true);
    director.runWithScene(SplashScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance().stopAnimation();
    KvoGame::getInstance()->pauseMusic();
    // The system may end a program in the background: what was saved must be on the disk. A write
    // that failed is still told by the next save.
    engine::FileUtils::waitForWrites();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance().startAnimation();
    KvoGame::getInstance()->resumeMusic();
}

std::unique_ptr<engine::Application> createApplication()
{
    return std::make_unique<AppDelegate>();
}
