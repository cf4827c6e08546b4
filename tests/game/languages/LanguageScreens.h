#pragma once

#include "game/app/ScreenType.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The languages the game ships, English first.
const std::vector<std::string>& shippedLanguages();

// A screen shape the layouts must hold on: the least tall and the tallest.
struct ScreenShape {
    const char* name;
    SCREENTYPE type;
    // The frame drawn, in pixels: half the design size keeps many frames affordable.
    int frameWidth;
    int frameHeight;
};
const std::vector<ScreenShape>& screenShapesToCheck();
inline void PrintTo(const ScreenShape& shape, std::ostream* out)
{
    *out << shape.name;
}

// Every screen, dialog and overlay that shows a text, each brought up on the running scene of a
// fresh install the way the game brings it up, and left where the player reads it.
struct TextScreen {
    const char* name;
    std::function<void()> show;
};
const std::vector<TextScreen>& textScreens();
