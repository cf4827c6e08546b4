#pragma once

// The fill-rate floor of the machine's GL, as the game draws: one clear and five blended
// full-screen quads of a picture with soft edges. The benchmarks that time frames draw it beside
// them, so their figures read as ratios that do not depend on how loaded the machine is.
#include "engine/core/Color.h"
#include "engine/core/Size.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstddef>
#include <cstdint>

namespace bench {

// A picture with soft, translucent edges, like the game's art.
inline engine::Image roundPicture(int size, const engine::Color4B& color)
{
    engine::Image image;
    image.width = size;
    image.height = size;
    image.rgba.resize(static_cast<std::size_t>(size * size * 4));
    const float middle = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - middle) / middle;
            const float dy = (static_cast<float>(y) + 0.5f - middle) / middle;
            const float inside = 1.0f - (dx * dx + dy * dy);
            std::uint8_t* const p = image.rgba.data() + (y * size + x) * 4;
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = static_cast<std::uint8_t>(inside <= 0.0f ? 0 : inside >= 0.2f ? 255 : inside * 5.0f * 255.0f);
        }
    }
    return image;
}

// Five quads at opacity 200 over the whole design area, so five screens of blended pixels a frame.
// The caller keeps the scene (it comes autoreleased).
inline engine::Scene* fillRateFloorScene(const engine::Size& design)
{
    constexpr int PICTURE = 256;
    engine::Scene* const scene = engine::Scene::create();
    engine::Texture* const texture = engine::Texture::createWithImage(roundPicture(PICTURE, {200, 220, 255, 255}));
    const engine::Size picture = texture->getContentSize();
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* const quad = engine::Sprite::createWithTexture(texture);
        quad->setAnchorPoint({0, 0});
        quad->setScale(design.width / picture.width, design.height / picture.height);
        quad->setOpacity(200);
        scene->addChild(quad);
    }
    return scene;
}

} // namespace bench
