#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// What a node's own pixels are multiplied by: its displayed colour and opacity.
inline Color4B displayedColor4B(const Node& node)
{
    return {node.getDisplayedColor(), node.getDisplayedOpacity()};
}

// Two colours multiplied channel by channel.
inline Color4B multiplyColors(const Color4B& a, const Color4B& b)
{
    const auto times = [](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<unsigned int>(x) * y / 255u);
    };
    return {times(a.r, b.r), times(a.g, b.g), times(a.b, b.b), times(a.a, b.a)};
}

} // namespace engine
