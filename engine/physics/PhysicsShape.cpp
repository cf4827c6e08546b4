/*
 * Builds the collision shapes a body is made of and works out their area, mass centre and moment
 * of inertia. Each factory checks its input, stores the outline in body coordinates with the
 * offset already added, and calls initShape, which makes the Chipmunk shape from those stored
 * points. That Chipmunk shape starts with no body and carries a pointer back to its PhysicsShape,
 * which the contact code reads. Area is worked out once at creation, while centroid and moment are
 * computed from the points on request.
 */
#include "engine/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <new>

namespace engine {
namespace {

bool isFinite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool isValidMaterial(const PhysicsMaterial& m)
{
    // Zero is allowed for all three values; a density of 0 makes getMass and getMoment return 0.
    return std::isfinite(m.density) && m.density >= 0.0f && std::isfinite(m.restitution) && m.restitution >= 0.0f &&
           std::isfinite(m.friction) && m.friction >= 0.0f;
}

cpVect toCp(const Vec2& v) { return cpv(v.x, v.y); }
Vec2 fromCp(const cpVect& v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

std::vector<cpVect> toCp(const std::vector<Vec2>& points)
{
    std::vector<cpVect> result;
    result.reserve(points.size());
    for (const Vec2& p : points) result.push_back(toCp(p));
    return result;
}

} // namespace

PhysicsShape::PhysicsShape(Type shapeType, const PhysicsMaterial& shapeMaterial, const Vec2& shapeOffset)
    : type(shapeType), material(shapeMaterial), offset(shapeOffset)
{
}

PhysicsShape::~PhysicsShape()
{
    // Null when initShape could not make it. Chipmunk does not take a freed shape out of its
    // space, so it must have left the space before this runs.
    if (shape) cpShapeFree(shape);
}

PhysicsShape* PhysicsShape::createEdgeSegment(const Vec2& from, const Vec2& to, const PhysicsMaterial& material,
                                              float thickness, const Vec2& offset)
{
    // A thickness of 0 is accepted and gives an edge with no area, hence no mass.
    if (!isFinite(from) || !isFinite(to) || !isFinite(offset) || !std::isfinite(thickness) || thickness < 0.0f ||
        !isValidMaterial(material)) {
        return nullptr;
    }
    auto* result = new (std::nothrow) PhysicsShape(Type::EDGE_SEGMENT, material, offset);
    if (result == nullptr) return nullptr;
    result->points = {from + offset, to + offset};
    // Chipmunk's radius reaches out on both sides of the line, so a thickness of 1 becomes 0.5.
    result->radius = thickness / 2.0f;
    return autoreleaseIfInitialised(result, result->initShape());
}

PhysicsShape* PhysicsShape::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width <= 0.0f || size.height <= 0.0f ||
        !isFinite(offset) || !isValidMaterial(material)) {
        return nullptr;
    }
    auto* result = new (std::nothrow) PhysicsShape(Type::BOX, material, offset);
    if (result == nullptr) return nullptr;
    const float w = size.width / 2.0f;
    const float h = size.height / 2.0f;
    // Counter-clockwise with y up, as initShape needs. A 4 by 2 box at offset (1, 0) gives (-1,
    // -1), (3, -1), (3, 1), (-1, 1).
    result->points = {offset + Vec2{-w, -h}, offset + Vec2{w, -h}, offset + Vec2{w, h}, offset + Vec2{-w, h}};
    return autoreleaseIfInitialised(result, result->initShape());
}

PhysicsShape* PhysicsShape::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    if (!std::isfinite(radius) || radius <= 0.0f || !isFinite(offset) || !isValidMaterial(material)) return nullptr;
    auto* result = new (std::nothrow) PhysicsShape(Type::CIRCLE, material, offset);
    if (result == nullptr) return nullptr;
    result->points = {offset};
    result->radius = radius;
    return autoreleaseIfInitialised(result, result->initShape());
}

PhysicsShape* PhysicsShape::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                          const Vec2& offset)
{
    if (points.size() < 3 || !isFinite(offset) || !isValidMaterial(material)) return nullptr;
    for (const Vec2& p : points) {
        if (!isFinite(p)) return nullptr;
    }
    std::vector<cpVect> moved;
    moved.reserve(points.size());
    for (const Vec2& p : points) moved.push_back(toCp(p + offset));
    // One spare entry: the hull routine may read one point past the end of its result.
    std::vector<cpVect> hull(moved.size() + 1);
    // Tolerance 0 keeps the exact hull; duplicates and inner points drop out and the rest come
    // back counter-clockwise. The corners of a square plus its middle give a count of 4.
    const int count = cpConvexHull(static_cast<int>(moved.size()), moved.data(), hull.data(), nullptr, 0.0);
    // Points on one line leave only two hull points; the area test turns away hulls with enough
    // points but no surface.
    if (count < 3 || cpAreaForPoly(count, hull.data(), 0.0) <= 0.0) return nullptr;

    auto* result = new (std::nothrow) PhysicsShape(Type::POLYGON, material, offset);
    if (result == nullptr) return nullptr;
    for (int i = 0; i < count; ++i) result->points.push_back(fromCp(hull[static_cast<std::size_t>(i)]));
    return autoreleaseIfInitialised(result, result->initShape());
}

// Needs type, points and radius to be set, since it reads nothing else but the material.
bool PhysicsShape::initShape()
{
    switch (type) {
    case Type::EDGE_SEGMENT:
        shape = cpSegmentShapeNew(nullptr, toCp(points[0]), toCp(points[1]), radius);
        // The rounded ends count too: length 10 and thickness 2 (radius 1) give 20 + 3.14 = 23.14.
        area = static_cast<float>(cpAreaForSegment(toCp(points[0]), toCp(points[1]), radius));
        break;
    case Type::CIRCLE:
        shape = cpCircleShapeNew(nullptr, radius, toCp(points[0]));
        area = static_cast<float>(cpAreaForCircle(0.0, radius));
        break;
    case Type::BOX:
    case Type::POLYGON: {
        const std::vector<cpVect> corners = toCp(points);
        const int count = static_cast<int>(corners.size());
        // The raw variant takes the corners as given, without building a hull, so they must
        // already be convex and counter-clockwise. The opposite order would also make the area
        // below negative.
        shape = cpPolyShapeNewRaw(nullptr, count, corners.data(), 0.0);
        area = static_cast<float>(cpAreaForPoly(count, corners.data(), 0.0));
        break;
    }
    }
    if (shape == nullptr) return false;
    cpShapeSetUserData(shape, this);
    // Chipmunk multiplies the values of the two touching shapes, for elasticity and friction
    // alike: 0.5 against 0.5 acts as 0.25.
    cpShapeSetElasticity(shape, material.restitution);
    cpShapeSetFriction(shape, material.friction);
    return true;
}

Vec2 PhysicsShape::getCentroid() const
{
    switch (type) {
    case Type::EDGE_SEGMENT:
        return (points[0] + points[1]) / 2.0f;
    case Type::CIRCLE:
        return points[0];
    case Type::BOX:
    case Type::POLYGON: {
        const std::vector<cpVect> corners = toCp(points);
        // Weighted by area, so extra corners crowded on one side do not pull the centre towards
        // them.
        return fromCp(cpCentroidForPoly(static_cast<int>(corners.size()), corners.data()));
    }
    }
    return {};
}

// The stored points include the offset, so the distance from the body's origin is already part of
// the result. A circle of mass 2 and radius 1 centred at (3, 0) gives 2 * (0.5 + 9) = 19.
float PhysicsShape::getMoment() const
{
    const cpFloat mass = getMass();
    switch (type) {
    case Type::EDGE_SEGMENT:
        return static_cast<float>(cpMomentForSegment(mass, toCp(points[0]), toCp(points[1]), radius));
    case Type::CIRCLE:
        return static_cast<float>(cpMomentForCircle(mass, 0.0, radius, toCp(points[0])));
    case Type::BOX:
    case Type::POLYGON: {
        const std::vector<cpVect> corners = toCp(points);
        return static_cast<float>(cpMomentForPoly(mass, static_cast<int>(corners.size()), corners.data(), cpvzero, 0.0));
    }
    }
    return 0.0f;
}

} // namespace engine
