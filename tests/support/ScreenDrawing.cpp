/*
 * Draws whatever scene the director is running into an offscreen frame and hands the pixels back
 * to the test. The renderer belongs to this object while the director holds a plain pointer to it,
 * so opening and closing keep the two in step. Drawing needs a successful open first.
 */
#include "ScreenDrawing.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace testsupport {

bool ScreenDrawing::open(int frameWidth, int frameHeight, const engine::Size& designSize)
{
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize({static_cast<float>(frameWidth), static_cast<float>(frameHeight)});
    director.setDesignResolutionSize(designSize);
    // The new renderer is made before an open one goes, so that the pictures already loaded stay
    // in the caches.
    std::unique_ptr<engine::OffscreenRenderer> next = engine::OffscreenRenderer::create(frameWidth, frameHeight);
    if (next == nullptr) return false;
    // The director switches over before the assignment below destroys the old renderer, so it is
    // not left pointing at a dead one.
    director.setRenderer(next.get());
    renderer = std::move(next);
    return true;
}

void ScreenDrawing::close()
{
    if (renderer == nullptr) return;
    engine::Director::getInstance().setRenderer(nullptr);
    renderer.reset();
}

engine::Image ScreenDrawing::drawRunningScene() const
{
    engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
    if (renderer == nullptr || scene == nullptr) return {};
    renderer->drawScene(*scene);
    return renderer->readFrame();
}

engine::Image ScreenDrawing::drawRunningScene(const std::string& file) const
{
    engine::Image frame = drawRunningScene();
    // A width of 0 marks the empty image, for which no file is written.
    if (frame.width == 0) return frame;
    const std::filesystem::path path = std::filesystem::path(SKYPLINK_BINARY_DIR) / file;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(frame.savePng(path.string())) << file;
    return frame;
}

engine::Color4B pixelAt(const engine::Image& frame, const engine::Vec2& point)
{
    const engine::Size& design = engine::Director::getInstance().getDesignResolutionSize();
    // Scales design units to pixels and drops the fraction: on a 640 pixel frame with a design
    // width of 320, x 100.4 gives column 200.
    const int x = static_cast<int>(point.x * static_cast<float>(frame.width) / design.width);
    const int y = static_cast<int>(point.y * static_cast<float>(frame.height) / design.height);
    // Image rows count down from the top. The point must lie short of the design's top edge, as y
    // at the full height would give row -1.
    return frame.getPixel(x, frame.height - 1 - y);
}

} // namespace testsupport
