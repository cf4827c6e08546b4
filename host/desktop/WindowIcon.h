#pragma once

struct SDL_Window;

namespace desktop {

// Gives the window the game's icon, "icon.png" at the root of the asset root. A window without
// one keeps the desktop's default.
void setWindowIcon(SDL_Window* window);

} // namespace desktop
