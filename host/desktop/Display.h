#pragma once

#include "engine/platform/Application.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class GlRenderer;
}

namespace desktop {

// Where the frames go: a window for a player, offscreen when headless frames must be saved, or
// nowhere for a headless run that only needs the game's logic.
struct Display {
    enum class Kind { WINDOW, OFFSCREEN, NONE };

    Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    // Closes the window and gives back the video it started.
    ~Display();

    // Null for Kind::NONE.
    std::unique_ptr<engine::GlRenderer> renderer;
    // Null unless Kind::WINDOW.
    SDL_Window* window = nullptr;
    bool videoStarted = false;
};

// Opens a display of the frame's size with the application's drawing-surface attributes (when the
// device cannot give them, with its defaults). False when it cannot be opened at all; the reason
// is already on the error output.
bool openDisplay(Display::Kind kind, const std::string& title, int widthInPixels, int heightInPixels,
                 const engine::GLContextAttributes& attributes, Display& display);

} // namespace desktop
