/*
 * Ties a node's body to a Chipmunk body that enters a world's space only while it is dynamic or
 * flagged as near a dynamic one. Shape and type changes end in updateSimulation, which compares
 * where the body is simulated with where it should be and makes up the difference, or defers the
 * work while a world is stepping. Outside a space the placed origin and angle are the truth;
 * inside one, Chipmunk's values are, and simulatedIn tells which applies.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/RefPtr.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <new>

namespace engine {
namespace {

// Shapes of static bodies share one group, so the simulation never pairs two of them.
constexpr cpGroup STATIC_GROUP = 1;
// A dynamic body needs some mass even when all its shapes are thin edges.
constexpr cpFloat MINIMUM_MASS = 1e-3;
constexpr double RADIANS_TO_DEGREES = 180.0 / 3.14159265358979323846;

// Replaces Chipmunk's default velocity update for these bodies. Passing zero gravity exempts a
// single body while damping and applied forces still act on it.
void updateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt)
{
    const auto* owner = static_cast<const PhysicsBody*>(cpBodyGetUserData(body));
    cpBodyUpdateVelocity(body, owner->isGravityEnabled() ? gravity : cpvzero, damping, dt);
}

// The shape is made first, so parameters that yield no shape return null before any body is
// created.
template <typename MakeShape>
PhysicsBody* createWithShape(const MakeShape& makeShape)
{
    PhysicsShape* const shape = makeShape();
    if (shape == nullptr) return nullptr;
    PhysicsBody* const body = PhysicsBody::create();
    if (body) body->addShape(shape);
    return body;
}

} // namespace

PhysicsBody* PhysicsBody::create()
{
    auto* body = new (std::nothrow) PhysicsBody();
    return autoreleaseIfInitialised(body, body && body->init());
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& from, const Vec2& to, const PhysicsMaterial& material,
                                            float thickness, const Vec2& offset)
{
    return createWithShape([&] { return PhysicsShape::createEdgeSegment(from, to, material, thickness, offset); });
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return createWithShape([&] { return PhysicsShape::createBox(size, material, offset); });
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return createWithShape([&] { return PhysicsShape::createCircle(radius, material, offset); });
}

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                        const Vec2& offset)
{
    return createWithShape([&] { return PhysicsShape::createPolygon(points, material, offset); });
}

PhysicsBody::PhysicsBody() = default;

bool PhysicsBody::init()
{
    // The mass and moment of 1 are only starting values, replaced when applyMass runs.
    body = cpBodyNew(1.0, 1.0);
    if (body == nullptr) return false;
    // updateVelocity finds its way back to this object through the user data.
    cpBodySetUserData(body, this);
    cpBodySetVelocityUpdateFunc(body, updateVelocity);
    return true;
}

PhysicsBody::~PhysicsBody()
{
    // The world holds a reference while the body is simulated, so nothing is in a space here.
    for (PhysicsShape* shape : shapes) {
        // A shape can outlive this body through other references, so it must let go of the
        // Chipmunk body before that is freed.
        cpShapeSetBody(shape->shape, nullptr);
        shape->body = nullptr;
    }
    for (PhysicsShape* shape : removedShapes) cpShapeSetBody(shape->shape, nullptr);
    if (body) cpBodyFree(body);
}

// --- Shapes ------------------------------------------------------------------------------------------

bool PhysicsBody::addShape(PhysicsShape* shape)
{
    // A shape belongs to one body at a time. One removed during a step stays in the space until
    // the deferred update, so inSpace also has to be clear before it can be added again.
    if (shape == nullptr || shape->body != nullptr || shape->inSpace) return false;
    shape->body = this;
    cpShapeSetBody(shape->shape, body);
    applyFilter(*shape);
    shapes.pushBack(shape);
    applyMass();
    updateReach();
    updateSimulation();
    return true;
}

void PhysicsBody::removeShape(PhysicsShape* shape)
{
    if (shape == nullptr || shape->body != this) return;
    shape->body = nullptr;
    // Held here until updateSimulation can take it out of the space, which is not possible in the
    // middle of a step.
    removedShapes.pushBack(shape);
    shapes.eraseObject(shape);
    applyMass();
    updateReach();
    updateSimulation();
}

void PhysicsBody::removeAllShapes()
{
    while (!shapes.empty()) removeShape(shapes.back());
}

// --- Placement ---------------------------------------------------------------------------------------

Vec2 PhysicsBody::getPosition() const
{
    if (simulatedIn == nullptr) return placedOrigin;
    const cpVect p = cpBodyGetPosition(body);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

float PhysicsBody::getRotation() const
{
    const double angle = simulatedIn ? cpBodyGetAngle(body) : placedAngle;
    // Chipmunk's radians run counter-clockwise and node degrees clockwise, hence the minus: a
    // quarter turn of pi/2 reads as -90.
    return static_cast<float>(-angle * RADIANS_TO_DEGREES);
}

void PhysicsBody::placeAt(const Vec2& origin, float angle)
{
    const bool moved = origin != placedOrigin || angle != placedAngle;
    placedOrigin = origin;
    placedAngle = angle;
    if (simulatedIn == nullptr) return;
    const bool moving = cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC;
    // A dynamic body is pushed even when the placement is unchanged, since the simulation may have
    // carried it away from there. Any other body is pushed only on a real change.
    if (moved || moving) pushPlacement();
    if (moving) {
        const cpVect p = cpBodyGetPosition(body);
        startX = p.x;
        startY = p.y;
        startAngle = cpBodyGetAngle(body);
    }
}

void PhysicsBody::pushPlacement()
{
    cpBodySetPosition(body, cpv(placedOrigin.x, placedOrigin.y));
    if (cpBodyGetAngle(body) != placedAngle) cpBodySetAngle(body, placedAngle);
}

// --- Motion ------------------------------------------------------------------------------------------

void PhysicsBody::setDynamic(bool value)
{
    if (dynamic == value) return;
    if (!value) {
        // Chipmunk clears the velocity of a body that stops being dynamic, so it is saved while
        // still readable; applyType gives it back when the body becomes dynamic again.
        staticVelocity = getVelocity();
        // It may be touching something: keep it in the simulation until the next step looks.
        nearDynamicBody = true;
    }
    dynamic = value;
    // The filter group follows the dynamic flag, so this comes after the assignment. Chipmunk's
    // own body type changes later, in updateSimulation.
    for (PhysicsShape* shape : shapes) applyFilter(*shape);
    updateSimulation();
}

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    // A NaN or an infinity would spread into the position at the next step, so such input leaves
    // the old velocity in place.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) return;
    staticVelocity = velocity;
    // On a kinematic body the value is only remembered, because Chipmunk would move the body by
    // it.
    if (cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC) cpBodySetVelocity(body, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const
{
    if (cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC) return staticVelocity;
    const cpVect v = cpBodyGetVelocity(body);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setRotationEnabled(bool enabled)
{
    if (rotationEnabled == enabled) return;
    rotationEnabled = enabled;
    applyMass();
}

float PhysicsBody::getMass() const
{
    float mass = 0.0f;
    for (const PhysicsShape* shape : shapes) mass += shape->getMass();
    return mass;
}

void PhysicsBody::applyMass()
{
    // Chipmunk takes mass and moment only for dynamic bodies. Changes made in the meantime are not
    // lost, as applyType calls this again on the switch to dynamic.
    if (cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC) return;
    cpFloat mass = 0.0;
    cpFloat moment = 0.0;
    cpVect weighted = cpvzero;
    for (const PhysicsShape* shape : shapes) {
        const cpFloat shapeMass = shape->getMass();
        const Vec2 centroid = shape->getCentroid();
        mass += shapeMass;
        moment += shape->getMoment();
        // Sums centroids weighted by mass: a mass of 1 at x 0 and one of 3 at x 4 sum to 12, which
        // divided by 4 puts the centre at x 3.
        weighted = cpvadd(weighted, cpvmult(cpv(centroid.x, centroid.y), shapeMass));
    }
    // The body turns about the centre of its shapes' mass; the origin stays where it is.
    const cpVect centre = mass > 0.0 ? cpvmult(weighted, 1.0 / mass) : cpvzero;
    // Read before the centre changes and written back afterwards, because Chipmunk stores the
    // position of the centre of gravity and works it out from the origin.
    const cpVect origin = cpBodyGetPosition(body);
    cpBodySetCenterOfGravity(body, centre);
    cpBodySetPosition(body, origin);
    cpBodySetMass(body, std::fmax(mass, MINIMUM_MASS));
    // Parallel axis theorem, moving the summed moment from the origin to the centre of mass: 60
    // with a mass of 4 and a centre 3 away leaves 60 - 4 * 9 = 24.
    const cpFloat momentAboutCentre = moment - mass * cpvlengthsq(centre);
    // An infinite moment keeps collisions and torque from turning the body. Otherwise the floor
    // keeps the moment above zero, as a dynamic body needs.
    cpBodySetMoment(body, rotationEnabled ? std::fmax(momentAboutCentre, MINIMUM_MASS) : INFINITY);
}

void PhysicsBody::updateReach()
{
    reach = 0.0f;
    for (const PhysicsShape* shape : shapes) {
        // Distance from the origin to the farthest edge of any shape: a point at (3, 4) on a shape
        // of radius 1 reaches 6. Without shapes it is zero.
        for (const Vec2& point : shape->getPoints()) reach = std::fmax(reach, point.length() + shape->getRadius());
    }
}

void PhysicsBody::applyType()
{
    const cpBodyType wanted = dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_KINEMATIC;
    if (cpBodyGetType(body) == wanted) return;
    cpBodySetType(body, wanted);
    // Chipmunk does not keep mass and velocity while a body is kinematic, so both are set again.
    // This must follow the type change, since applyMass returns early for other types.
    if (dynamic) {
        applyMass();
        cpBodySetVelocity(body, cpv(staticVelocity.x, staticVelocity.y));
    }
}

void PhysicsBody::applyFilter(PhysicsShape& shape) const
{
    // All categories are open, so this filter turns away only pairs within the static group.
    cpShapeSetFilter(shape.shape, cpShapeFilterNew(dynamic ? CP_NO_GROUP : STATIC_GROUP, CP_ALL_CATEGORIES,
                                                   CP_ALL_CATEGORIES));
}

// --- World -------------------------------------------------------------------------------------------

void PhysicsBody::attachToNode(Node* owner)
{
    if (owner == node) return;
    // Only detaching acts on the world here; a body given an owner joins later, through
    // onNodeEnter.
    if (owner == nullptr) leaveWorld();
    node = owner;
}

void PhysicsBody::onNodeEnter()
{
    // After removeFromWorld the body stays out, even when its node enters a scene again.
    if (node == nullptr || removedForGood) return;
    Scene* const scene = node->getScene();
    joinWorld(scene ? scene->getPhysicsWorld() : nullptr);
}

void PhysicsBody::onNodeExit()
{
    leaveWorld();
}

void PhysicsBody::removeFromWorld()
{
    removedForGood = true;
    leaveWorld();
}

void PhysicsBody::joinWorld(PhysicsWorld* target)
{
    if (target == world) return;
    leaveWorld();
    if (target) target->addBody(*this);
}

void PhysicsBody::leaveWorld()
{
    if (world) world->removeBody(*this);
}

void PhysicsBody::updateSimulation()
{
    // The world's reference may be the last one, and it goes when the body leaves.
    const RefPtr<PhysicsBody> keep(this);
    // Chipmunk's space must not gain or lose bodies and shapes during a step. Both worlds are
    // checked because the body may still be simulated in one after it has left it for another.
    for (PhysicsWorld* busy : {simulatedIn, world}) {
        if (busy && busy->isStepping()) {
            busy->deferUpdate(*this);
            return;
        }
    }
    PhysicsWorld* const wanted = world && (dynamic || nearDynamicBody) ? world : nullptr;
    if (simulatedIn) {
        cpSpace* const space = simulatedIn->getSpace();
        const auto takeOut = [space](PhysicsShape* shape) {
            // A shape that never reached the space must be skipped, as Chipmunk asserts that a
            // shape being removed is there.
            if (shape->inSpace) cpSpaceRemoveShape(space, shape->shape);
            shape->inSpace = false;
        };
        for (PhysicsShape* shape : removedShapes) takeOut(shape);
        if (simulatedIn != wanted) {
            for (PhysicsShape* shape : shapes) takeOut(shape);
            cpSpaceRemoveBody(space, body);
            simulatedIn = nullptr;
        }
    }
    // Comes after the removal above, since Chipmunk does not allow a shape's body to be changed
    // while the shape is in a space.
    for (PhysicsShape* shape : removedShapes) cpShapeSetBody(shape->shape, nullptr);
    removedShapes.clear();
    // Sits between leaving and entering, so a body that is about to be added already has its right
    // type.
    applyType();
    if (wanted && simulatedIn == nullptr) {
        // Brings Chipmunk up to date with any placement made while the body was outside a space.
        pushPlacement();
        cpSpaceAddBody(wanted->getSpace(), body);
        simulatedIn = wanted;
    }
    if (simulatedIn) {
        // Runs for a body that stayed in its space too, which is how newly added shapes get in;
        // inSpace prevents adding one twice.
        for (PhysicsShape* shape : shapes) {
            if (!shape->inSpace) cpSpaceAddShape(simulatedIn->getSpace(), shape->shape);
            shape->inSpace = true;
        }
    }
}

} // namespace engine
