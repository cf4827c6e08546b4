#pragma once

#include "engine/render/GlRenderer.h"
#include "engine/render/WindowPlacement.h"

#include <memory>
#include <string>

namespace engine {

// Draws frames of the frame's size and shows each in a real window, scaled to fit it and
// letterboxed; the player may resize the window or make it fullscreen. The host pumps the
// window's events; `getWindow` gives it the SDL window they refer to.
class WindowRenderer : public GlRenderer {
public:
    // Null when the window or its renderer cannot be made (the reason goes to the error output).
    static std::unique_ptr<WindowRenderer> create(const std::string& title, int widthInPixels, int heightInPixels,
                                                  const WindowPlacement& placement);

    SDL_Window* getWindow() const { return getSdlWindow(); }

protected:
    void endFrame() override { presentToWindow(); }

private:
    WindowRenderer() = default;
};

} // namespace engine
