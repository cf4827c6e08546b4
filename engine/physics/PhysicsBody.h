#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefVector.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

#include <vector>

struct cpBody;

namespace engine {

class Node;
class PhysicsWorld;

// A body in the scene's physics world, attached to one node. The body's origin is the centre of
// the node's content box plus the position offset; its shapes are placed around that origin and
// turn with the node (the node's scale does not resize them).
//
// The body joins the world of its node's scene when the node enters the running scene (or when it
// is attached to a running node) and leaves it when the node leaves. Before each step it takes its
// node's world position and rotation; after the step a dynamic body's motion is added to its node.
//
// Bitmasks: a contact between two bodies is reported when the category of either meets the other's
// contact-test mask; it produces a collision response only when the category of each meets the
// other's collision mask (and the contact listeners agree). Contacts are found between a dynamic
// body and any other body; two static bodies never touch.
class PhysicsBody : public Ref {
public:
    static constexpr int ALL_BITS = -1;

    // An empty dynamic body; add shapes to it.
    static PhysicsBody* create();
    // A dynamic body of one shape (see PhysicsShape); null when the shape cannot be made.
    static PhysicsBody* createEdgeSegment(const Vec2& from, const Vec2& to, const PhysicsMaterial& material = {},
                                          float thickness = 1.0f, const Vec2& offset = {});
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static PhysicsBody* createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                                      const Vec2& offset = {});

    ~PhysicsBody() override;

    // --- Shapes ------------------------------------------------------------------------------------
    // False (and nothing changes) for null or a shape that belongs to a body, or has just left
    // one inside a contact callback.
    bool addShape(PhysicsShape* shape);
    void removeShape(PhysicsShape* shape);
    void removeAllShapes();
    const RefVector<PhysicsShape>& getShapes() const { return shapes; }

    // --- Placement -----------------------------------------------------------------------------------
    // Moves the body's origin away from the centre of the node's content box, in node coordinates.
    void setPositionOffset(const Vec2& offset) { positionOffset = offset; }
    const Vec2& getPositionOffset() const { return positionOffset; }
    // The body's origin in world coordinates, as of the last step.
    Vec2 getPosition() const;
    // Degrees, clockwise, as of the last step.
    float getRotation() const;

    // --- Motion ------------------------------------------------------------------------------------
    // A static body stays where its node puts it; a dynamic one also moves under gravity and its
    // velocity. Switching keeps the body in its world (inside a contact callback the switch takes
    // effect after the step).
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic; }
    // Points per second in world coordinates. A static body keeps the velocity for when it turns dynamic.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    void setGravityEnabled(bool enabled) { gravityEnabled = enabled; }
    bool isGravityEnabled() const { return gravityEnabled; }
    void setRotationEnabled(bool enabled);
    bool isRotationEnabled() const { return rotationEnabled; }
    // Sum of the shapes' masses.
    float getMass() const;

    // --- Contacts ------------------------------------------------------------------------------------
    // Every mask defaults to all bits except the contact-test mask, which defaults to none.
    void setCategoryBitmask(int mask) { categoryBitmask = mask; }
    int getCategoryBitmask() const { return categoryBitmask; }
    void setCollisionBitmask(int mask) { collisionBitmask = mask; }
    int getCollisionBitmask() const { return collisionBitmask; }
    void setContactTestBitmask(int mask) { contactTestBitmask = mask; }
    int getContactTestBitmask() const { return contactTestBitmask; }

    // --- World -------------------------------------------------------------------------------------
    Node* getNode() const { return node; }
    // The world the body is in, or null.
    PhysicsWorld* getWorld() const { return world; }
    // Takes the body out of its world for good: no further contacts, and it does not join again
    // when its node enters a scene. Safe inside a contact callback.
    void removeFromWorld();
    bool isRemovedFromWorld() const { return removedForGood; }

    // Called by the node: attaching, and entering or leaving the running scene.
    void attachToNode(Node* owner);
    void onNodeEnter();
    void onNodeExit();

protected:
    PhysicsBody();
    bool init();

private:
    friend class PhysicsWorld;

    void joinWorld(PhysicsWorld* target);
    void leaveWorld();
    // Brings the simulation in line with what was asked (world, type, shapes). While a step of the
    // world concerned runs, the world calls it again after the step.
    void updateSimulation();
    void applyType();
    void applyMass();
    void updateReach();
    void applyFilter(PhysicsShape& shape) const;
    // Before a step: the node's placement in world coordinates (angle in radians, anticlockwise).
    void placeAt(const Vec2& origin, float angle);
    void pushPlacement();

    Node* node = nullptr;
    PhysicsWorld* world = nullptr;
    // The world whose simulation currently holds the body. A static body is held only while a
    // dynamic body is near: far ones cannot touch anything.
    PhysicsWorld* simulatedIn = nullptr;
    bool nearDynamicBody = false;
    // Every shape lies within this distance of the origin.
    float reach = 0.0f;
    bool removedForGood = false;
    unsigned long joinOrder = 0;

    RefVector<PhysicsShape> shapes;
    RefVector<PhysicsShape> removedShapes;

    Vec2 positionOffset;
    bool dynamic = true;
    bool gravityEnabled = true;
    bool rotationEnabled = true;
    Vec2 staticVelocity;
    int categoryBitmask = ALL_BITS;
    int collisionBitmask = ALL_BITS;
    int contactTestBitmask = 0;

    cpBody* body = nullptr;
    // The placement taken from the node before the step; for a dynamic body also as the
    // simulation has it, to find the motion of the step.
    Vec2 placedOrigin;
    float placedAngle = 0.0f;
    double startX = 0.0;
    double startY = 0.0;
    double startAngle = 0.0;
};

} // namespace engine
