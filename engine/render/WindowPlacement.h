#pragma once

namespace engine {

// Where a window opens on the desktop, in the desktop's units (origin top left).
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace engine
