#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/RefVector.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsBody.h"

struct cpArbiter;
struct cpSpace;

namespace engine {

class Node;
class Scene;

// The physics world of one scene (Scene::createWithPhysics). World coordinates are the scene's
// design points, y up; time is in seconds of the world's own clock, so gravity and velocities are
// given per world second whatever rate the world is stepped at.
//
// A step places every body at its node, moves the simulation, reports the contacts that begin to
// the scene's contact listeners (inside the step), and adds each dynamic body's motion to its node.
// Bodies and nodes may be removed, switched or moved to another parent inside a contact callback:
// what the simulation cannot take during the step is done right after it, and a contact whose body
// or node has gone is not reported.
class PhysicsWorld {
public:
    static constexpr float DEFAULT_GRAVITY_Y = -98.0f;

    explicit PhysicsWorld(Scene& owner);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Points per second per second, (0, -98) at creation.
    void setGravity(const Vec2& value);
    const Vec2& getGravity() const { return gravity; }

    // On at creation: the world steps itself every frame by the frame time while its scene runs.
    // A game that steps the world itself turns it off.
    void setAutoStep(bool enabled);
    bool isAutoStep() const { return autoStep; }

    // Advances the world by dt seconds. Zero, negative or non-finite dt does nothing (the world
    // stands still); a step asked for from inside a contact callback is ignored.
    void step(float dt);
    bool isStepping() const { return stepping; }

    Scene& getScene() const { return scene; }
    // The bodies in the world, in the order they joined.
    const RefVector<PhysicsBody>& getBodies() const { return bodies; }

private:
    friend class PhysicsBody;

    void addBody(PhysicsBody& body);
    void removeBody(PhysicsBody& body);
    // Finishes a body's change after the running step.
    void deferUpdate(PhysicsBody& body);
    cpSpace* getSpace() const { return space; }

    void placeBodiesAtNodes();
    static void placeAtNode(PhysicsBody& body, const Node& node, const AffineTransform& parentToWorld);
    // A static body takes part in the simulation only while a dynamic one may reach it.
    void admitStaticBodiesInReach(float dt);
    void moveNodesWithBodies();
    void applyDeferredUpdates();
    // The simulation's call when two shapes begin to touch; the answer says whether they collide.
    static unsigned char onContactBegin(cpArbiter* arbiter, cpSpace* space, void* world);
    bool beginContact(cpArbiter* arbiter);
    // Tells the listeners; their answer.
    bool reportContact(cpArbiter* arbiter, PhysicsShape& first, PhysicsShape& second);

    Scene& scene;
    cpSpace* space = nullptr;
    RefVector<PhysicsBody> bodies;
    RefVector<PhysicsBody> deferred;
    Vec2 gravity{0.0f, DEFAULT_GRAVITY_Y};
    bool autoStep = false;
    bool stepping = false;
    unsigned long joinCount = 0;
};

} // namespace engine
