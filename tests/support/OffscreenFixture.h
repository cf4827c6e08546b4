#pragma once

#include "engine/core/Color.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace testsupport {

// A fresh offscreen frame (and a fresh asset root in a temporary folder) for each render test.
// The design resolution equals the frame unless a test sets another.
class OffscreenFixture : public testing::Test {
protected:
    static constexpr int FRAME_WIDTH = 200;
    static constexpr int FRAME_HEIGHT = 200;

    void SetUp() override
    {
        assets = std::filesystem::temp_directory_path() /
                 ("skyplink-render-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        engine::FileUtils::getInstance().setAssetRoot(assets.string());
        engine::FileUtils::getInstance().setSearchFolders({});
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize({FRAME_WIDTH, FRAME_HEIGHT});
        director.setDesignResolutionSize({FRAME_WIDTH, FRAME_HEIGHT});
        renderer = engine::OffscreenRenderer::create(FRAME_WIDTH, FRAME_HEIGHT);
        ASSERT_NE(renderer, nullptr);
        director.setRenderer(renderer.get());
    }

    void TearDown() override
    {
        engine::Director::getInstance().reset();
        renderer.reset();
        std::filesystem::remove_all(assets);
    }

    // Draws the scene once and reads the frame back.
    engine::Image drawFrame(engine::Scene& scene)
    {
        renderer->drawScene(scene);
        return renderer->readFrame();
    }

    // A picture file in the asset root.
    std::string writePicture(const std::string& name, const engine::Image& image) const
    {
        const std::filesystem::path path = assets / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(image.savePng(path.string()));
        return name;
    }

    std::string writeText(const std::string& name, const std::string& text) const;

    std::filesystem::path assets;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

// A picture of one colour.
engine::Image solidImage(int width, int height, const engine::Color4B& color);
// A picture of four coloured quarters, named as it shows (bottom left, bottom right, top left, top right).
engine::Image quarteredImage(int width, int height, const engine::Color4B& bottomLeft, const engine::Color4B& bottomRight,
                             const engine::Color4B& topLeft, const engine::Color4B& topRight);

// The frame pixel at design-free frame coordinates counted from the bottom left (as the scene's y runs).
inline engine::Color4B pixelFromBottom(const engine::Image& frame, int x, int y)
{
    return frame.getPixel(x, frame.height - 1 - y);
}

} // namespace testsupport

// Colours print as "(r, g, b, a)" in failures.
namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* out)
{
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine
