#pragma once

#include "engine/core/Size.h"
#include "engine/render/Image.h"
#include "engine/render/TextLayout.h"

#include <optional>
#include <string>

namespace engine {

// TrueType text drawn into pictures through SDL2_ttf, with the fonts kept open by file and size.
// Main thread only.
namespace TextRenderer {

// Whether the font at a full path opens at that size.
bool canOpenFont(const std::string& fontPath, int fontSize);

// The size in pixels of the picture `render` makes, without drawing it: 0 x 0 when it would have
// no width. Nothing when the font does not open.
std::optional<Size> measure(const std::string& text, const TextLayout& layout);

// The text (UTF-8, '\n' between lines) in its colour over a transparent picture. Nothing when
// the font does not open; an empty text gives a picture of no width.
std::optional<Image> render(const std::string& text, const TextLayout& layout);

} // namespace TextRenderer

} // namespace engine
