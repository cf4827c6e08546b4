/*
 * Measures text and draws it into an RGBA picture with SDL_ttf. Measuring and rendering share one
 * placement step, which gets the fonts from a shelf, splits and wraps the text and works out the
 * picture size, so both agree on the size. Rendering then goes line by line over a transparent
 * canvas, laying the outline down first and the fill on top of it.
 */
#include "engine/render/TextRenderer.h"

#include "engine/platform/AssetStream.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Open fonts by file, size and outline; they stay open for the life of the program.
class FontShelf {
public:
    static FontShelf& get()
    {
        static FontShelf shelf;
        return shelf;
    }

    TTF_Font* font(const std::string& path, int size, int outline)
    {
        if (!ready || path.empty() || size <= 0) return nullptr;
        // The outline is a setting of the open font itself, so plain and outlined text need
        // separate entries; a shared one would change the measurements of the other.
        const auto key = std::make_tuple(path, size, outline);
        const auto found = fonts.find(key);
        // May be null, which is a remembered failure.
        if (found != fonts.end()) return found->second;
        // The font reads from its stream while it is open, and closes it with itself.
        SDL_RWops* const stream = openAssetStream(path);
        // The 1 hands the stream to SDL_ttf, which closes it even when opening the font fails.
        TTF_Font* const opened = stream != nullptr ? TTF_OpenFontRW(stream, 1, size) : nullptr;
        if (opened && outline > 0) TTF_SetFontOutline(opened, outline);
        // Failures are remembered too, so a missing font is not retried every frame.
        fonts[key] = opened;
        return opened;
    }

    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;

private:
    // Uses SDL_ttf if it is already running and starts it otherwise. If that fails, each later
    // request for a font returns null.
    FontShelf() : ready(TTF_WasInit() > 0 || TTF_Init() == 0) {}
    ~FontShelf()
    {
        for (auto& entry : fonts) {
            if (entry.second) TTF_CloseFont(entry.second);
        }
    }

    bool ready;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
};

// Returns at least one line: an empty text gives one empty line, and "a\n" gives "a" and an empty
// line. Dropping '\r' makes "\r\n" count as a single break.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back() += c;
        }
    }
    return lines;
}

int widthOf(TTF_Font* font, const std::string& text)
{
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

// Greedy wrapping at spaces; a word longer than the width keeps a line of its own.
std::vector<std::string> wrapLines(TTF_Font* font, const std::vector<std::string>& paragraphs, int width)
{
    if (width <= 0) return paragraphs;
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        std::string line;
        std::size_t start = 0;
        while (start <= paragraph.size()) {
            std::size_t end = paragraph.find(' ', start);
            if (end == std::string::npos) end = paragraph.size();
            const std::string word = paragraph.substr(start, end - start);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The first word of a line is taken without measuring, so an overlong word cannot
            // stall the loop. If "aa bb" fits and "aa bb cc" does not, the lines become "aa bb"
            // and "cc".
            if (!line.empty() && widthOf(font, candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            start = end + 1;
        }
        // Pushes the unfinished last line; an empty paragraph thereby keeps its blank line.
        lines.push_back(line);
    }
    return lines;
}

// Non-premultiplied "over" of a rendered line onto the picture.
void blendOnto(Image& canvas, SDL_Surface* line, int left, int top)
{
    // This format has the bytes in the order R, G, B, A on any machine, which the indexing below
    // depends on.
    SDL_Surface* const rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return;
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const int row = top + y;
        // Text beyond the picture is cut off here, so callers may pass negative or too large
        // positions.
        if (row < 0 || row >= canvas.height) continue;
        for (int x = 0; x < rgba->w; ++x) {
            const int column = left + x;
            if (column < 0 || column >= canvas.width) continue;
            // Rows are stepped by pitch because a surface row may be padded beyond four bytes per
            // pixel.
            const std::uint8_t* const s = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch + x * 4;
            std::uint8_t* const d = canvas.rgba.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.width) + static_cast<std::size_t>(column)) * 4u;
            const float sa = static_cast<float>(s[3]) / 255.0f;
            const float da = static_cast<float>(d[3]) / 255.0f;
            // Colours are weighted by alpha and divided by the resulting alpha. Source 200 at
            // alpha 0.5 over an opaque 100 gives (100 + 50) / 1 = 150; over a transparent pixel
            // the source colour stays 200 and is not darkened.
            const float oa = sa + da * (1.0f - sa);
            // Both pixels are fully transparent; going on would divide by zero.
            if (oa <= 0.0f) continue;
            for (int c = 0; c < 3; ++c) {
                const float mixed = (static_cast<float>(s[c]) * sa + static_cast<float>(d[c]) * da * (1.0f - sa)) / oa;
                d[c] = static_cast<std::uint8_t>(std::min(255.0f, mixed + 0.5f));
            }
            d[3] = static_cast<std::uint8_t>(std::min(255.0f, oa * 255.0f + 0.5f));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

void drawLine(Image& canvas, TTF_Font* font, const std::string& line, const Color4B& color, int left, int top)
{
    SDL_Surface* const rendered = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{color.r, color.g, color.b, color.a});
    if (rendered == nullptr) return;
    blendOnto(canvas, rendered, left, top);
    SDL_FreeSurface(rendered);
}

// Where the lines of a text go in its picture.
struct Placement {
    // Both fonts belong to the shelf and must not be closed here.
    TTF_Font* font = nullptr;
    TTF_Font* outlined = nullptr;
    int outline = 0;
    std::vector<std::string> lines;
    std::vector<int> widths;
    // Distance from the top of one line to the top of the next.
    int step = 0;
    int top = 0;
    // 0 x 0 when there is nothing to draw.
    int width = 0;
    int height = 0;
};

std::optional<Placement> place(const std::string& text, const TextLayout& layout)
{
    Placement placement;
    placement.font = FontShelf::get().font(layout.fontPath, layout.fontSize, 0);
    if (placement.font == nullptr) return std::nullopt;
    const int outline = std::max(0, layout.outlineSize);
    placement.outline = outline;
    // Stays null without an outline or when that font cannot be opened; rendering then draws only
    // the fill.
    placement.outlined = outline > 0 ? FontShelf::get().font(layout.fontPath, layout.fontSize, outline) : nullptr;

    // The outline takes room on both sides, so a box of 100 with an outline of 2 wraps at 96.
    // Widths are measured with the plain font and get the same 4 added back below.
    placement.lines = wrapLines(placement.font, splitLines(text), layout.boxWidth > 0 ? layout.boxWidth - 2 * outline : 0);
    int widest = 0;
    for (const std::string& line : placement.lines) {
        placement.widths.push_back(line.empty() ? 0 : widthOf(placement.font, line) + 2 * outline);
        widest = std::max(widest, placement.widths.back());
    }
    // With a box width, even an empty text goes on and gets a picture of that width.
    if (widest == 0 && layout.boxWidth <= 0) return placement;

    placement.step = TTF_FontLineSkip(placement.font) + layout.lineSpacing;
    const int lineHeight = TTF_FontHeight(placement.font) + 2 * outline;
    // Three lines with a step of 20 and a line height of 24 need 2 * 20 + 24 = 64. The maximum
    // keeps room for one line when negative spacing turns the step negative.
    const int textHeight = std::max(lineHeight, static_cast<int>(placement.lines.size() - 1) * placement.step + lineHeight);
    placement.width = layout.boxWidth > 0 ? layout.boxWidth : widest;
    placement.height = layout.boxHeight > 0 ? layout.boxHeight : textHeight;
    // Text taller than its box gets a negative top: 64 in a box of 50 starts at -7 when centred
    // and at -14 at the bottom, and the overflow is cut while blending.
    if (layout.verticalAlignment == TextVAlignment::CENTER) placement.top = (placement.height - textHeight) / 2;
    if (layout.verticalAlignment == TextVAlignment::BOTTOM) placement.top = placement.height - textHeight;
    return placement;
}

} // namespace

// Opens the font through the shelf, so a successful check leaves it ready for drawing.
bool TextRenderer::canOpenFont(const std::string& fontPath, int fontSize)
{
    return FontShelf::get().font(fontPath, fontSize, 0) != nullptr;
}

std::optional<Size> TextRenderer::measure(const std::string& text, const TextLayout& layout)
{
    const std::optional<Placement> placement = place(text, layout);
    if (!placement) return std::nullopt;
    return Size(static_cast<float>(placement->width), static_cast<float>(placement->height));
}

std::optional<Image> TextRenderer::render(const std::string& text, const TextLayout& layout)
{
    const std::optional<Placement> placement = place(text, layout);
    if (!placement) return std::nullopt;
    // Nothing to draw counts as success with an empty image, unlike a font that cannot be opened.
    if (placement->width == 0) return Image{};
    Image canvas;
    canvas.width = placement->width;
    canvas.height = placement->height;
    // Zero alpha everywhere lets the first blend take over the text colour unchanged.
    canvas.rgba.assign(static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height) * 4u, 0);

    const int outline = placement->outline;
    for (std::size_t i = 0; i < placement->lines.size(); ++i) {
        const std::string& line = placement->lines[i];
        if (line.empty()) continue;
        int left = 0;
        if (layout.horizontalAlignment == TextHAlignment::CENTER) left = (canvas.width - placement->widths[i]) / 2;
        if (layout.horizontalAlignment == TextHAlignment::RIGHT) left = canvas.width - placement->widths[i];
        const int lineTop = placement->top + static_cast<int>(i) * placement->step;
        // The outline goes first so that the fill covers its inner part. Outlined glyphs reach
        // further by the outline size on each side, so the fill moves right and down by that
        // amount to sit in the middle.
        if (placement->outlined) drawLine(canvas, placement->outlined, line, layout.outlineColor, left, lineTop);
        drawLine(canvas, placement->font, line, layout.textColor, left + outline, lineTop + outline);
    }
    return canvas;
}

} // namespace engine
