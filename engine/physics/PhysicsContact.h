#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/Event.h"

namespace engine {

class PhysicsShape;

// Where two shapes touch, in world coordinates. Each point lies midway between the two surfaces.
struct PhysicsContactData {
    static constexpr int MAX_POINTS = 2;

    Vec2 points[MAX_POINTS];
    int count = 0;
    // Unit vector pointing from the first shape to the second.
    Vec2 normal;
};

// Two shapes that began to touch, delivered to the contact listeners inside the world's step.
// The first shape belongs to the body that joined the world first.
class PhysicsContact : public Event {
public:
    static constexpr const char* LISTENER_ID = "physics-contact";

    PhysicsContact(PhysicsShape& first, PhysicsShape& second, const PhysicsContactData& data)
        : Event(Type::PHYSICS_CONTACT, LISTENER_ID), shapeA(first), shapeB(second), contactData(data)
    {
    }

    PhysicsShape* getShapeA() const { return &shapeA; }
    PhysicsShape* getShapeB() const { return &shapeB; }
    const PhysicsContactData& getContactData() const { return contactData; }

    // False once any listener has refused the collision response.
    bool isResponseAccepted() const { return responseAccepted; }
    void refuseResponse() { responseAccepted = false; }

private:
    PhysicsShape& shapeA;
    PhysicsShape& shapeB;
    const PhysicsContactData contactData;
    bool responseAccepted = true;
};

} // namespace engine
