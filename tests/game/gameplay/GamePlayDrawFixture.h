#pragma once

#include "GamePlayFixture.h"

#include "engine/render/Image.h"

#include "support/ScreenDrawing.h"

#include <string>

// A gameplay fixture whose scenes are drawn offscreen at the design size, one pixel a point.
template <typename Fixture>
class DrawnAtDesignSize : public Fixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drawing.open(static_cast<int>(Fixture::W), static_cast<int>(Fixture::H), {Fixture::W, Fixture::H}));
        Fixture::SetUp();
    }

    void TearDown() override
    {
        Fixture::TearDown();
        drawing.close();
    }

    // Draws the running scene and saves the frame beside the build for a look.
    engine::Image drawAndSave(const std::string& file) const { return drawing.drawRunningScene(file); }

    // The pixel at design point (x, y), y counted from the bottom.
    static engine::Color4B pixelAt(const engine::Image& frame, float x, float y)
    {
        return testsupport::pixelAt(frame, {x, y});
    }

    testsupport::ScreenDrawing drawing;
};
