#pragma once

#include "engine/platform/Application.h"

namespace host {

// Asks SDL for the application's drawing-surface attributes; the next window is made with them.
// SDL's video must be up.
void requestSurfaceAttributes(const engine::GLContextAttributes& attributes);

} // namespace host
