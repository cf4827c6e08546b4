#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace host {

// A mouse or finger position in window coordinates (origin top left, y down) to design points
// (origin bottom left, y up). The window shows the frame letterboxed, at whatever size the window
// has (and in whatever units: high-density screens), so the position is first taken to frame
// pixels through that picture, then divided by the exact-fit scales (frame pixels per design point
// along x and y). Positions on the bars map beyond the design area's edges.
engine::Vec2 windowToDesignPoint(const engine::Vec2& windowPosition, const engine::Size& windowSize,
                                 const engine::Size& framePixels, const engine::Vec2& frameScale);

} // namespace host
