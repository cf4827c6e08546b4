#pragma once

#include "GamePlayFixture.h"

#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"

#include <memory>

// A gameplay fixture whose scenes are drawn offscreen at the design size, one pixel a point.
template <typename Fixture>
class DrawnAtDesignSize : public Fixture {
protected:
    void SetUp() override
    {
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize({Fixture::W, Fixture::H});
        director.setDesignResolutionSize({Fixture::W, Fixture::H});
        renderer = engine::OffscreenRenderer::create(static_cast<int>(Fixture::W), static_cast<int>(Fixture::H));
        ASSERT_NE(renderer, nullptr);
        director.setRenderer(renderer.get());
        Fixture::SetUp();
    }

    void TearDown() override
    {
        Fixture::TearDown();
        engine::Director::getInstance().setRenderer(nullptr);
        renderer.reset();
    }

    // The pixel at design point (x, y), y counted from the bottom.
    static engine::Color4B pixelAt(const engine::Image& frame, float x, float y)
    {
        return frame.getPixel(static_cast<int>(x), frame.height - 1 - static_cast<int>(y));
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
};
