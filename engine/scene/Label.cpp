/*
 * Measures text and draws it as one textured quad. A change that can alter the text's size goes
 * through updateContent, which measures at once and sets the content size in points; a change of
 * text colour alone just marks the picture stale. The next draw renders a stale picture into a
 * texture and reuses it until something marks it stale again. TextRenderer works in whole pixels,
 * so makeLayout converts each length from points. Until a font has been accepted, fontPath is
 * empty and the text is neither measured nor rendered.
 */
#include "engine/scene/Label.h"

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LoadFailure.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/NodeColor.h"

#include <cmath>
#include <new>

namespace engine {
namespace {

float pixelsPerPoint()
{
    const float factor = Director::getInstance().getContentScaleFactor();
    // Falls back to 1 because updateContent divides by this value.
    return factor > 0.0f ? factor : 1.0f;
}

int toPixels(float points)
{
    // Rounds halves away from zero: at a factor of 1.5, 15 points give 22.5 and so 23 pixels, and
    // a line spacing of -3 gives -5.
    return static_cast<int>(std::lround(points * pixelsPerPoint()));
}

} // namespace

Label* Label::create()
{
    auto* label = new (std::nothrow) Label();
    return autoreleaseIfInitialised(label, label && label->init());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new (std::nothrow) Label();
    const bool ready = label && label->init() && label->setTTFConfig({fontFile, fontSize, 0});
    if (ready) {
        // Written straight to the fields, since each setter would measure the text again;
        // setString then measures with all of them in place.
        label->hAlignment = hAlignment;
        label->vAlignment = vAlignment;
        label->dimensions = dimensions;
        label->setString(text);
    }
    return autoreleaseIfInitialised(label, ready);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment, float maxLineWidth)
{
    auto* label = new (std::nothrow) Label();
    const bool ready = label && label->init() && label->setTTFConfig(config);
    if (ready) {
        label->hAlignment = hAlignment;
        // A height of 0 leaves the label as tall as its wrapped lines.
        label->dimensions = {maxLineWidth, 0.0f};
        label->setString(text);
    }
    return autoreleaseIfInitialised(label, ready);
}

bool Label::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Label::setTTFConfig(const TTFConfig& value)
{
    const std::string path = FileUtils::getInstance().fullPathForFilename(value.fontFilePath);
    // Written as a negation so that a NaN size is refused as well as zero and negative ones.
    if (!(value.fontSize > 0.0f)) return false;
    if (path.empty() || !TextRenderer::canOpenFont(path, toPixels(value.fontSize))) {
        tellLoadFailure(value.fontFilePath);
        return false;
    }
    // Nothing is stored before the checks have passed, so a refused font leaves the old one in
    // use.
    config = value;
    fontPath = path;
    updateContent();
    return true;
}

void Label::setString(const std::string& value)
{
    if (value == text) return;
    text = value;
    updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment alignment)
{
    hAlignment = alignment;
    updateContent();
}

void Label::setVerticalAlignment(TextVAlignment alignment)
{
    vAlignment = alignment;
    updateContent();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    hAlignment = h;
    vAlignment = v;
    updateContent();
}

void Label::setLineSpacing(float points)
{
    lineSpacing = points;
    updateContent();
}

void Label::setTextColor(const Color4B& color)
{
    // The colour is part of the rendered picture, so a change costs a new render, but the text's
    // size stays as it was and needs no measuring.
    if (color == textColor) return;
    textColor = color;
    invalidatePicture();
}

void Label::enableOutline(const Color4B& color, int size)
{
    outlineColor = color;
    // The width lives in the font config, so a later setTTFConfig replaces it, while the outline
    // colour stays.
    config.outlineSize = size > 0 ? size : 0;
    updateContent();
}

void Label::setDimensions(float width, float height)
{
    dimensions = {width > 0.0f ? width : 0.0f, height > 0.0f ? height : 0.0f};
    updateContent();
}

TextLayout Label::makeLayout() const
{
    TextLayout layout;
    layout.fontPath = fontPath;
    layout.fontSize = toPixels(config.fontSize);
    layout.textColor = textColor;
    layout.outlineSize = toPixels(static_cast<float>(config.outlineSize));
    layout.outlineColor = outlineColor;
    layout.horizontalAlignment = hAlignment;
    layout.verticalAlignment = vAlignment;
    layout.lineSpacing = toPixels(lineSpacing);
    layout.boxWidth = toPixels(dimensions.width);
    layout.boxHeight = toPixels(dimensions.height);
    return layout;
}

void Label::updateContent()
{
    if (fontPath.empty()) return;
    invalidatePicture();
    // The measurement is in pixels and the content size in points: at a factor of 2, a text 200
    // pixels wide makes the label 100 points wide. When there is nothing to draw, the label takes
    // its set dimensions instead.
    const std::optional<Size> pixels = TextRenderer::measure(text, makeLayout());
    const bool drawable = pixels && pixels->width > 0.0f && pixels->height > 0.0f;
    setContentSize(drawable ? *pixels / pixelsPerPoint() : dimensions);
}

void Label::invalidatePicture()
{
    texture = nullptr;
    // Without a font there is nothing to render, so the label does not become stale; setTTFConfig
    // marks it once a font is in place.
    pictureStale = !fontPath.empty();
}

void Label::renderPicture()
{
    // Cleared before rendering, so a text that yields no picture is not tried again on each draw,
    // but only after the next change.
    pictureStale = false;
    ++pictureRenders;
    std::optional<Image> picture = TextRenderer::render(text, makeLayout());
    texture = picture && picture->isValid() ? Texture::createWithImage(std::move(*picture)) : nullptr;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (pictureStale) renderPicture();
    if (!texture) return;
    const Size& size = getContentSize();
    const Color4B color = displayedColor4B(*this);
    // Bottom corners take v = 1 and top corners v = 0, because the picture's first row is the top
    // of the text.
    const Vertex corners[4] = {makeVertex(transform, {0.0f, 0.0f}, color, {0.0f, 1.0f}),
                               makeVertex(transform, {size.width, 0.0f}, color, {1.0f, 1.0f}),
                               makeVertex(transform, {0.0f, size.height}, color, {0.0f, 0.0f}),
                               makeVertex(transform, {size.width, size.height}, color, {1.0f, 0.0f})};
    renderer.drawQuad(texture.get(), BlendMode::NORMAL, corners);
}

} // namespace engine
