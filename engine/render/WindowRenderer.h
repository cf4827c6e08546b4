#pragma once

#include "engine/render/GlRenderer.h"

#include <memory>
#include <string>

namespace engine {

// Draws into a real window of the frame's size and shows every frame. The host pumps the
// window's events; `getWindow` gives it the SDL window they refer to.
class WindowRenderer : public GlRenderer {
public:
    // Null when the window or its renderer cannot be made (the reason goes to the error output).
    static std::unique_ptr<WindowRenderer> create(const std::string& title, int widthInPixels, int heightInPixels);

    SDL_Window* getWindow() const { return getSdlWindow(); }

protected:
    void endFrame() override { presentToWindow(); }

private:
    WindowRenderer() = default;
};

} // namespace engine
