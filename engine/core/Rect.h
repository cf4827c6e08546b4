#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <algorithm>

namespace engine {

// An axis-aligned rectangle: origin at the bottom left, size towards top right.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Points on the edge count as inside.
    constexpr bool containsPoint(const Vec2& point) const
    {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
    }

    // Rectangles that only touch along an edge or at a corner count as overlapping.
    constexpr bool intersectsRect(const Rect& other) const
    {
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
                 getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
    }

    Rect unionWith(const Rect& other) const
    {
        const float minX = std::min(getMinX(), other.getMinX());
        const float minY = std::min(getMinY(), other.getMinY());
        const float maxX = std::max(getMaxX(), other.getMaxX());
        const float maxY = std::max(getMaxY(), other.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }

    constexpr bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
};

} // namespace engine
