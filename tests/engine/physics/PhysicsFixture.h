#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace physics_test {

using namespace engine;

constexpr float FRAME = 1.0f / 60.0f;
// The game runs its world 4.2 times faster than real time under a gravity of -98.
constexpr float PHYSICS_SPEED = 4.2f;

// What a contact listener saw of one contact.
struct SeenContact {
    Node* nodeA;
    Node* nodeB;
    PhysicsBody* bodyA;
    PhysicsBody* bodyB;
    Vec2 normal;
    Vec2 point;
};

// The bodies of the game's objects: category 1, collision 2, contact-test all bits.
inline void useObjectBitmasks(PhysicsBody* body)
{
    body->setCategoryBitmask(1);
    body->setCollisionBitmask(2);
    body->setContactTestBitmask(PhysicsBody::ALL_BITS);
}

// A running scene with a physics world stepped by the test, and a contact listener on the scene.
class PhysicsTest : public testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        Director::getInstance().runWithScene(scene);
        Director::getInstance().runFrame(FRAME);
        world = scene->getPhysicsWorld();
        world->setAutoStep(false);
        world->setGravity({0.0f, -98.0f});
        ContactListener* const listener = ContactListener::create();
        listener->onContactBegin = [this](PhysicsContact& contact) {
            PhysicsBody* const a = contact.getShapeA()->getBody();
            PhysicsBody* const b = contact.getShapeB()->getBody();
            const PhysicsContactData& data = contact.getContactData();
            seen.push_back({a->getNode(), b->getNode(), a, b, data.normal, data.points[0]});
            return answer ? answer(contact) : false;
        };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    }

    void TearDown() override { Director::getInstance().reset(); }

    // Game frames: the world steps by the frame time times the physics speed.
    void stepFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) world->step(FRAME * PHYSICS_SPEED);
    }

    // A node of the given content size holding `body`, added to `parent`.
    static Node* addBodyNode(Node* parent, const Size& size, const Vec2& position, PhysicsBody* body, int z = 0)
    {
        Node* const node = Node::create();
        node->setContentSize(size);
        node->setPosition(position);
        node->setPhysicsBody(body);
        parent->addChild(node, z);
        return node;
    }

    // The bot: a dynamic 124 x 148 outline centred on the node's origin.
    static Node* addBot(Node* parent, const Vec2& position)
    {
        // Outline points in units of the picture's width, as the shape file holds them.
        const std::vector<Vec2> outline{{0.1f, 0.0f}, {0.9f, 0.0f}, {1.0f, 0.3f}, {1.0f, 1.0f},
                                        {0.8f, 148.0f / 124.0f}, {0.2f, 148.0f / 124.0f}, {0.0f, 1.0f}, {0.0f, 0.3f}};
        std::vector<Vec2> points;
        for (const Vec2& p : outline) points.push_back({p.x * 124.0f - 124.0f, p.y * 124.0f - 148.0f});
        PhysicsBody* const body = PhysicsBody::createPolygon(points);
        useObjectBitmasks(body);
        return addBodyNode(parent, {124, 148}, position, body, 2);
    }

    // A platform: its body is the static edge along its top, `position` its lower-left corner.
    static Node* addPlatform(Node* parent, const Vec2& position, float width = 200.0f, float height = 40.0f)
    {
        // The outline's third and fourth points make the edge: here the top at 0.15 of the width.
        const Vec2 from{1.0f * width, 0.15f * width};
        const Vec2 to{0.0f, 0.15f * width};
        PhysicsBody* const body =
            PhysicsBody::createEdgeSegment(from, to, PhysicsMaterial{}, 1.0f, {-width / 2.0f, -height / 2.0f});
        body->setDynamic(false);
        useObjectBitmasks(body);
        Node* const node = addBodyNode(parent, {width, height}, position, body);
        node->setAnchorPoint({0.0f, 0.0f});
        return node;
    }

    // An orb: a static circle centred on the node's origin.
    static PhysicsBody* orbBody(bool big)
    {
        PhysicsBody* const body = PhysicsBody::createCircle(big ? 350.0f : 10.5f);
        body->setDynamic(false);
        useObjectBitmasks(body);
        body->setPositionOffset({-10.5f, -10.5f});
        return body;
    }

    static Node* addOrb(Node* parent, const Vec2& position, bool big = false)
    {
        return addBodyNode(parent, {21, 21}, position, orbBody(big), 3);
    }

    // Contacts seen between the two nodes, in either order.
    int contactsBetween(const Node* a, const Node* b) const
    {
        int count = 0;
        for (const SeenContact& contact : seen) {
            if ((contact.nodeA == a && contact.nodeB == b) || (contact.nodeA == b && contact.nodeB == a)) ++count;
        }
        return count;
    }

    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    std::vector<SeenContact> seen;
    // The listener's answer; none means false, as every handler of the game answers.
    std::function<bool(PhysicsContact&)> answer;
};

} // namespace physics_test
