#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

#include <string>

namespace engine {
class NineSliceSprite;
class Node;
class Sprite;
struct Size;
}
class KvoLabel;

// Small builders for the content of the bonus dialogs. Each adds what it made to the parent
// and returns it, or returns null (adding nothing) when the picture or the font is missing.

// A label of the game's font, centred at the fraction of the parent's size.
KvoLabel* addLabel(engine::Node& parent, const std::string& text, float size, const engine::Color3B& colour,
                   const engine::Vec2& fraction);
// A picture of the sprite sheets, centred at the fraction of the parent's size.
engine::Sprite* addPicture(engine::Node& parent, const std::string& frameName, const engine::Vec2& fraction);
// The dialog's close button, dark, with the close tag 0, added to the frame at the position (in
// the frame's points).
engine::Sprite* addCloseButton(engine::Node& frame, const engine::Vec2& position);
// A stretched panel of the size from a nine-slice picture whose four insets are `inset` points,
// centred at the fraction of the parent's size.
engine::NineSliceSprite* addPanel(engine::Node& parent, const std::string& frameName, float inset,
                                  const engine::Size& size, const engine::Vec2& fraction);
