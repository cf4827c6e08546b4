/*
 * Runs one scene's Chipmunk simulation and keeps it in line with the scene's nodes. A step copies
 * node placements into the bodies, lets in the static bodies a dynamic one might reach, runs
 * Chipmunk, and adds the resulting motion to the nodes. Contacts that begin are judged inside the
 * Chipmunk call, by the bodies' masks and then by the event listeners. Chipmunk's space must not
 * be changed while it steps, so body changes that have to wait are queued and applied once the
 * nodes have moved. Being a member of the world does not by itself put a body in the space.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/platform/Director.h"
#include "engine/platform/SilencedStream.h"
#include "engine/scene/Scene.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* STEP_KEY = "physics-world-step";
constexpr double RADIANS_TO_DEGREES = 180.0 / 3.14159265358979323846;
// Slack around a dynamic body's reach within which static bodies join the simulation.
constexpr double REACH_MARGIN = 16.0;

Vec2 toVec2(const cpVect& v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

// The body's origin in its node's coordinates.
Vec2 originInNode(const Node& node, const PhysicsBody& body)
{
    // A 40 by 20 node with offset (0, 5) has its body's origin at (20, 15).
    const Size& size = node.getContentSize();
    return Vec2{size.width / 2.0f, size.height / 2.0f} + body.getPositionOffset();
}

AffineTransform parentToWorld(const Node& node)
{
    const Node* const parent = node.getParent();
    return parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
}

// World transforms of the parents met during one pass over the bodies: most bodies share a few
// parents (the scrolling layer that holds every level object).
class ParentTransforms {
public:
    // Use a new object for each pass: a stored transform is not refreshed when the parent moves.
    AffineTransform toWorld(const Node* parent)
    {
        if (parent == nullptr) return AffineTransform::identity();
        for (const auto& [node, transform] : known) {
            if (node == parent) return transform;
        }
        known.emplace_back(parent, parent->getNodeToWorldTransform());
        return known.back().second;
    }

private:
    std::vector<std::pair<const Node*, AffineTransform>> known;
};

// The system's physics library is a debug build that prints a banner to standard output when the
// first space of a process is made; the game's output is its own, so that one call writes nowhere.
cpSpace* newSpace()
{
    static bool firstSpaceMade = false;
    if (firstSpaceMade) return cpSpaceNew();
    firstSpaceMade = true;
    cpSpace* space = nullptr;
    runWithStreamSilenced(STDOUT_FILENO, [&space] { space = cpSpaceNew(); });
    return space;
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene& owner) : scene(owner), space(newSpace())
{
    cpSpaceSetGravity(space, cpv(gravity.x, gravity.y));
    // The default handler serves every pair of shapes without a handler of its own; its user data
    // comes back as the last argument of onContactBegin.
    cpCollisionHandler* const handler = cpSpaceAddDefaultCollisionHandler(space);
    handler->beginFunc = onContactBegin;
    handler->userData = this;
    // autoStep is still false here, so the call gets past the early return and does schedule the
    // step.
    setAutoStep(true);
}

PhysicsWorld::~PhysicsWorld()
{
    // The scheduled callback captures this, so it has to go before anything else is torn down.
    setAutoStep(false);
    const RefVector<PhysicsBody> members = bodies;
    bodies.clear();
    for (PhysicsBody* body : members) {
        // With no world set, updateSimulation takes the body out of the space, which must be empty
        // of bodies before it is freed below.
        body->world = nullptr;
        body->updateSimulation();
    }
    applyDeferredUpdates();
    cpSpaceFree(space);
}

void PhysicsWorld::setGravity(const Vec2& value)
{
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return;
    gravity = value;
    cpSpaceSetGravity(space, cpv(gravity.x, gravity.y));
}

void PhysicsWorld::setAutoStep(bool enabled)
{
    // Keeps a repeated call from scheduling the step a second time.
    if (autoStep == enabled) return;
    autoStep = enabled;
    if (autoStep) {
        scene.schedule([this](float dt) { step(dt); }, 0.0f, STEP_KEY);
    } else {
        scene.unschedule(STEP_KEY);
    }
}

// --- Stepping ----------------------------------------------------------------------------------------

void PhysicsWorld::step(float dt)
{
    // The stepping test stops a contact listener from starting a step inside the running one.
    if (stepping || !std::isfinite(dt) || dt <= 0.0f) return;
    // Placement comes first because the reach test measures from the placed origins. Admission
    // comes before the flag is set because it changes the space. Queued changes come last, so
    // nodes still receive the motion of bodies that were switched during the step.
    placeBodiesAtNodes();
    admitStaticBodiesInReach(dt);
    stepping = true;
    cpSpaceStep(space, dt);
    stepping = false;
    moveNodesWithBodies();
    applyDeferredUpdates();
}

void PhysicsWorld::placeBodiesAtNodes()
{
    ParentTransforms parents;
    for (PhysicsBody* body : bodies) {
        if (const Node* const node = body->getNode()) placeAtNode(*body, *node, parents.toWorld(node->getParent()));
    }
}

void PhysicsWorld::placeAtNode(PhysicsBody& body, const Node& node, const AffineTransform& parentToWorld)
{
    const AffineTransform transform = parentToWorld * node.getNodeToParentTransform();
    // Only a positive a means no turn: a half turn also has b = 0 but a = -1, and goes to atan2,
    // which gives pi. A quarter turn with a = 0 and b = 1 gives 1.571.
    const bool upright = transform.b == 0.0f && transform.a > 0.0f;
    const float angle = upright ? 0.0f : std::atan2(transform.b, transform.a);
    body.placeAt(transform.apply(originInNode(node, body)), angle);
}

void PhysicsWorld::admitStaticBodiesInReach(float dt)
{
    // Where each dynamic body may get to in this step.
    struct Reach {
        cpVect centre;
        cpFloat radius;
    };
    std::vector<Reach> reaches;
    // Extra distance gravity may add within the step: 98 with dt 0.1 gives 0.98.
    const cpFloat fall = static_cast<cpFloat>(gravity.length()) * dt * dt;
    for (const PhysicsBody* body : bodies) {
        if (!body->isDynamic() || body->simulatedIn != this) continue;
        const cpFloat travel = cpvlength(cpBodyGetVelocity(body->body)) * dt + fall;
        // With reach 10, speed 50, dt 0.1 and gravity 98 the radius is 10 + 5 + 0.98 + 16 = 31.98.
        // A static body of reach 20 is then near when the origins are less than 51.98 apart.
        reaches.push_back({cpBodyGetPosition(body->body), body->reach + travel + REACH_MARGIN});
    }
    for (PhysicsBody* body : bodies) {
        if (body->isDynamic()) continue;
        const cpVect centre = cpv(body->placedOrigin.x, body->placedOrigin.y);
        bool near = false;
        for (const Reach& reach : reaches) {
            const cpFloat distance = reach.radius + body->reach;
            near = near || cpvdistsq(centre, reach.centre) < distance * distance;
        }
        // The simulation is touched only when a body crosses the limit, in either direction, not
        // on each step.
        if (near == body->nearDynamicBody) continue;
        body->nearDynamicBody = near;
        body->updateSimulation();
    }
}

void PhysicsWorld::moveNodesWithBodies()
{
    for (PhysicsBody* body : bodies) {
        Node* const node = body->getNode();
        // Asks Chipmunk for the type rather than isDynamic(), which may already have changed in a
        // callback while the body was still simulated as dynamic.
        if (node == nullptr || body->simulatedIn != this || cpBodyGetType(body->body) != CP_BODY_TYPE_DYNAMIC) {
            continue;
        }
        const cpVect position = cpBodyGetPosition(body->body);
        // Subtracted as doubles before narrowing: near 100000 a float can only move in steps of
        // about 0.008, which would swallow slow motion.
        const Vec2 moved = toVec2(cpv(position.x - body->startX, position.y - body->startY));
        const double turned = cpBodyGetAngle(body->body) - body->startAngle;
        if (moved == Vec2{} && turned == 0.0) continue;

        // Add the step's motion to where the node is now: a callback may have moved it meanwhile.
        const Vec2 origin = originInNode(*node, *body);
        const AffineTransform toWorld = parentToWorld(*node);
        const Vec2 target = (toWorld * node->getNodeToParentTransform()).apply(origin) + moved;
        // Node rotation is clockwise in degrees and Chipmunk's angle anticlockwise in radians,
        // hence the minus: a turn of 0.1 lowers the rotation by 5.73.
        if (turned != 0.0) node->setRotation(node->getRotation() - static_cast<float>(turned * RADIANS_TO_DEGREES));
        // Read again after the rotation, because turning the node can shift the body's origin; the
        // position change below makes up for that shift too. Under a parent scaled by 2, a world
        // motion of 4 moves the node by 2.
        const Vec2 now = node->getNodeToParentTransform().apply(origin);
        node->setPosition(node->getPosition() + (toWorld.inverse().apply(target) - now));
    }
}

// --- Bodies ------------------------------------------------------------------------------------------

void PhysicsWorld::addBody(PhysicsBody& body)
{
    bodies.pushBack(&body);
    body.world = this;
    // Counts up from 1 and is not reused, so a body that leaves and joins again ranks after those
    // already present.
    body.joinOrder = ++joinCount;
    // Placed before updateSimulation, so the body enters the simulation where its node is now.
    if (const Node* const node = body.getNode()) placeAtNode(body, *node, parentToWorld(*node));
    body.updateSimulation();
}

void PhysicsWorld::removeBody(PhysicsBody& body)
{
    // The list may hold the last reference, and the body is still used after it is erased.
    const RefPtr<PhysicsBody> keep(&body);
    bodies.eraseObject(&body);
    body.world = nullptr;
    body.updateSimulation();
}

void PhysicsWorld::deferUpdate(PhysicsBody& body)
{
    // One entry is enough however many changes were made, as updateSimulation works from the
    // body's state at the time it runs.
    if (!deferred.contains(&body)) deferred.pushBack(&body);
}

void PhysicsWorld::applyDeferredUpdates()
{
    while (!deferred.empty()) {
        // Working on a copy lets an update queue further bodies; they land in the emptied list and
        // get another round.
        const RefVector<PhysicsBody> batch = deferred;
        deferred.clear();
        for (PhysicsBody* body : batch) body->updateSimulation();
    }
}

// --- Contacts ----------------------------------------------------------------------------------------

cpBool PhysicsWorld::onContactBegin(cpArbiter* arbiter, cpSpace*, cpDataPointer world)
{
    // Chipmunk keeps a false answer until the two shapes separate, so masks changed while they
    // touch do not affect this contact.
    return static_cast<PhysicsWorld*>(world)->beginContact(arbiter) ? cpTrue : cpFalse;
}

bool PhysicsWorld::beginContact(cpArbiter* arbiter)
{
    CP_ARBITER_GET_SHAPES(arbiter, a, b)
    auto* first = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
    auto* second = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
    const PhysicsBody* const bodyA = first->getBody();
    const PhysicsBody* const bodyB = second->getBody();
    // An earlier callback in the same step may have removed a body or stopped its node while
    // Chipmunk still holds the shapes.
    const auto present = [this](const PhysicsBody* body) {
        return body && body->world == this && body->getNode() && body->getNode()->isRunning();
    };
    if (!present(bodyA) || !present(bodyB)) return false;

    // One matching direction is enough to report, but a collision needs both. With categories 2
    // and 4 and collision masks 4 and 1, 4 & 4 matches but 2 & 1 is 0, so there is no response.
    const bool reported = (bodyA->categoryBitmask & bodyB->contactTestBitmask) != 0 ||
                          (bodyB->categoryBitmask & bodyA->contactTestBitmask) != 0;
    const bool collides = (bodyA->categoryBitmask & bodyB->collisionBitmask) != 0 &&
                          (bodyB->categoryBitmask & bodyA->collisionBitmask) != 0;
    if (!reported) return collides;
    // The report must stay on the left: the other way round, listeners would not hear of contacts
    // whose masks rule out a collision.
    return reportContact(arbiter, *first, *second) && collides;
}

bool PhysicsWorld::reportContact(cpArbiter* arbiter, PhysicsShape& first, PhysicsShape& second)
{
    // The simulation's normal points from its first shape to its second; ours are in joining order.
    const bool swap = second.getBody()->joinOrder < first.getBody()->joinOrder;
    PhysicsContactData data;
    const Vec2 normal = toVec2(cpArbiterGetNormal(arbiter));
    // Flipped together with the shapes, so it still points from the first one delivered to the
    // second.
    data.normal = swap ? -normal : normal;
    data.count = std::min(cpArbiterGetCount(arbiter), PhysicsContactData::MAX_POINTS);
    for (int i = 0; i < data.count; ++i) {
        data.points[i] = toVec2(cpvlerp(cpArbiterGetPointA(arbiter, i), cpArbiterGetPointB(arbiter, i), 0.5));
    }
    // Lives only for this call, and the answer is read right after dispatch, so listeners must not
    // keep a pointer to it.
    PhysicsContact contact(swap ? second : first, swap ? first : second, data);
    Director::getInstance().getEventDispatcher().dispatchEvent(contact);
    return contact.isResponseAccepted();
}

} // namespace engine
