#pragma once

#include "engine/core/Color.h"

#include <string>

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Everything that decides how a text is drawn into a picture, in pixels.
struct TextLayout {
    std::string fontPath;
    int fontSize = 12;
    Color4B textColor{255, 255, 255, 255};
    // Drawn around the glyphs; 0 for none.
    int outlineSize = 0;
    Color4B outlineColor{0, 0, 0, 255};
    TextHAlignment horizontalAlignment = TextHAlignment::LEFT;
    TextVAlignment verticalAlignment = TextVAlignment::TOP;
    // Added to the font's own line distance; may be negative.
    int lineSpacing = 0;
    // A box width wraps longer lines at spaces; a box height clips and places the text vertically.
    // 0 fits the picture to the text.
    int boxWidth = 0;
    int boxHeight = 0;
};

} // namespace engine
