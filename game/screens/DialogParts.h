#pragma once

#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <string>

class KvoLabel;

namespace engine {
class Node;
class Sprite;
}

// Building blocks of the menu dialogs. Each adds what it made to the parent and returns it, or
// returns null (adding nothing) when the picture or the font is missing.

// A point at fractions of the node's content size.
engine::Vec2 fractionOf(const engine::Node& node, const engine::Vec2& fraction);

// A label of the game's font at the point of the parent, with its anchor.
KvoLabel* addText(engine::Node& parent, const std::string& text, float size, const engine::Color3B& colour,
                  const engine::Vec2& position, const engine::Vec2& anchor = {0.5f, 0.5f});

// The black cross near the top right corner of the screen, 50 points in from both edges, tagged.
// The parent is placed as it will be on screen (the dialog itself at the origin).
engine::Sprite* addCloseButton(engine::Node& parent, const engine::Size& visibleSize, int tag);
