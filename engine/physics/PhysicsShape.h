#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"

#include <vector>

struct cpShape;

namespace engine {

class PhysicsBody;

// One piece of a body's outline, placed at an offset from the body's origin (body coordinates are
// design points, y up). A shape belongs to at most one body.
class PhysicsShape : public Ref {
public:
    enum class Type { EDGE_SEGMENT, BOX, CIRCLE, POLYGON };

    // A segment from `from` to `to`, `thickness` points thick.
    static PhysicsShape* createEdgeSegment(const Vec2& from, const Vec2& to, const PhysicsMaterial& material = {},
                                           float thickness = 1.0f, const Vec2& offset = {});
    // A box of `size` centred on the offset.
    static PhysicsShape* createBox(const Size& size, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static PhysicsShape* createCircle(float radius, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    // The convex hull of the points. Null when they enclose no area.
    static PhysicsShape* createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                                       const Vec2& offset = {});
    // Every factory returns null for sizes, points or materials that are not finite or are negative.

    ~PhysicsShape() override;

    Type getType() const { return type; }
    PhysicsBody* getBody() const { return body; }
    const PhysicsMaterial& getMaterial() const { return material; }
    const Vec2& getOffset() const { return offset; }

    // Outline points in body coordinates, offset included: the two ends of an edge, the corners of
    // a box or polygon counter-clockwise, the centre of a circle.
    const std::vector<Vec2>& getPoints() const { return points; }
    // The circle's radius, half an edge's thickness, 0 for boxes and polygons.
    float getRadius() const { return radius; }
    // Area in square points (an edge counts its thickness) and density times area.
    float getArea() const { return area; }
    float getMass() const { return area * material.density; }
    // The centre of the shape's area, in body coordinates.
    Vec2 getCentroid() const;
    // Moment of inertia about the body's origin.
    float getMoment() const;

private:
    friend class PhysicsBody;

    PhysicsShape(Type shapeType, const PhysicsMaterial& shapeMaterial, const Vec2& shapeOffset);
    bool initShape();

    Type type;
    PhysicsMaterial material;
    Vec2 offset;
    std::vector<Vec2> points;
    float radius = 0.0f;
    float area = 0.0f;

    PhysicsBody* body = nullptr;
    cpShape* shape = nullptr;
    bool inSpace = false;
};

} // namespace engine
