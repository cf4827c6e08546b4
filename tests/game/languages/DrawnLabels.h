#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"

#include "support/ScreenDrawing.h"

#include <string>
#include <vector>

// A text of the running scene as the player sees it, in design points of the screen: where its
// glyphs came out, and the box it has to stay in (the frame, button or panel under it, or the
// screen).
struct DrawnLabel {
    std::string text;
    engine::Rect ink;
    engine::Rect box;
    // Whether the label had to draw its text smaller than the screen asked for.
    bool shrunk;
};

// Every label on display with a text, its ink measured by drawing the screen without it and with
// it alone. A label that leaves no pixel (hidden, clipped away, transparent) is left out.
std::vector<DrawnLabel> measureDrawnLabels(const testsupport::ScreenDrawing& drawing);

// What a player would see as broken: a text running out of its box or off the screen, or over
// another text. One line each, empty when all is well.
std::vector<std::string> findFitFaults(const std::vector<DrawnLabel>& labels, const engine::Size& screen);
