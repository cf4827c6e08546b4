#pragma once

#include "engine/render/WindowPlacement.h"

struct SDL_Window;

namespace desktop {

// Switches the game's window between its place on the desktop and fullscreen on the screen it is
// on. The window is first laid over the whole screen, then marked fullscreen: a window manager
// takes it from there, and without one (a bare X server) the window already covers the screen.
// Back from fullscreen, the window returns to where it was.
class Fullscreen {
public:
    void toggle(SDL_Window* window);

private:
    engine::WindowPlacement windowed;
};

} // namespace desktop
