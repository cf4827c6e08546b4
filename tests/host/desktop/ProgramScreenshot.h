#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Image.h"

namespace desktoptest {

// Screenshots the program saves at its default 540x960 frame, read at design points (800 wide,
// origin bottom left).
engine::Color4B screenshotPixel(const engine::Image& shot, float x, float y);

// How many points of `area`, two design points apart, are darker than `darkest` in every channel:
// text and outlines drawn there.
int darkPoints(const engine::Image& shot, const engine::Rect& area, int darkest);

} // namespace desktoptest
