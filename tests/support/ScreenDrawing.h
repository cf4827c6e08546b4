#pragma once

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenRenderer.h"

#include <memory>
#include <string>

namespace testsupport {

// The running scene drawn offscreen on a phone's frame, for tests that look at a whole screen.
// Every frame drawn is also saved beside the build to be looked at.
class ScreenDrawing {
public:
    ScreenDrawing() = default;
    ScreenDrawing(const ScreenDrawing&) = delete;
    ScreenDrawing& operator=(const ScreenDrawing&) = delete;
    ~ScreenDrawing() { close(); }

    // Gives the director this frame and design size and a new offscreen renderer to draw with;
    // false when no renderer can be made.
    bool open(int frameWidth, int frameHeight, const engine::Size& designSize);
    // The director is left without a renderer.
    void close();

    // Draws the running scene and saves the frame as <build>/<file> (its folder made if needed);
    // an empty image when nothing runs or nothing is open.
    engine::Image drawRunningScene(const std::string& file) const;
    // The same, not saved: for tests that draw many frames.
    engine::Image drawRunningScene() const;

private:
    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

// The frame's pixel under a design point of the director's design size, origin bottom left.
engine::Color4B pixelAt(const engine::Image& frame, const engine::Vec2& point);

inline int brightness(const engine::Color4B& colour)
{
    return colour.r + colour.g + colour.b;
}

} // namespace testsupport
