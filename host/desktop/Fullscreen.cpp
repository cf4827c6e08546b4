/*
 * Each call asks the window's own flag which way to go; `windowed` is filled on the way in and
 * read on the way out.
 */
#include "host/desktop/Fullscreen.h"

#include <SDL.h>

namespace desktop {

void Fullscreen::toggle(SDL_Window* window)
{
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, windowed.width, windowed.height);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
        return;
    }
    SDL_Rect screen{};
    // Without the screen's bounds nothing has been changed yet, so the window stays as it was.
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) return;
    // Must be read before the window is moved and resized below.
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace desktop
