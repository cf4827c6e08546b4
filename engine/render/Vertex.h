#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// One corner of a drawn triangle: a position in frame pixels (origin top left, y down, as the
// renderer hands them to the device), its colour (multiplied with the texture) and its texture
// coordinate (0..1 across the whole texture, v down).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// The vertex at a point of a node's own space, placed by the node's draw transform.
inline Vertex makeVertex(const AffineTransform& transform, const Vec2& local, const Color4B& color, const Vec2& texCoord = {})
{
    return {transform.apply(local), color, texCoord};
}

// How a drawn triangle combines with what is already in the frame.
enum class BlendMode {
    NORMAL,   // source over destination, by the source alpha
    ADDITIVE, // source times its alpha, added to the destination
    OPAQUE,   // source replaces the destination
};

} // namespace engine
