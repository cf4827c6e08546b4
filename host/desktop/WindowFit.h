#pragma once

#include "engine/render/WindowPlacement.h"

namespace desktop {

// Where the game's window opens on a desktop whose usable area (without panels) is `usable`: the
// frame at its own size when it fits, otherwise scaled down to fit with room left for the title
// bar, keeping the frame's aspect; centred in the usable area.
engine::WindowPlacement fitWindow(int frameWidth, int frameHeight, const engine::WindowPlacement& usable);

} // namespace desktop
