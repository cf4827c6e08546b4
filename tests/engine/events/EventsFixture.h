/*
 * Gives event tests a running scene, helpers that place nodes and attach logging touch listeners,
 * and a log whose order shows who was served when. A test builds nodes with box, registers
 * listeners on them with listenOn and then feeds input; the dispatcher runs the callbacks, which
 * append to the shared log. The Director is a single shared instance, so the scene is started
 * before a test and the Director reset after it.
 */
#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A running scene and a log that listeners write their names into.
class EventsTest : public testing::Test {
protected:
    void SetUp() override
    {
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        // The scene enters during a frame, so one is run before the test registers or touches
        // anything.
        testsupport::runFrames(1);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    static engine::EventDispatcher& dispatcher() { return engine::Director::getInstance().getEventDispatcher(); }

    // A node covering the rectangle (x, y, width, height) of its parent.
    static engine::Node* box(engine::Node* parent, float x, float y, float width, float height, int z = 0)
    {
        engine::Node* const node = engine::Node::create();
        node->setContentSize({width, height});
        node->setPosition(x, y);
        parent->addChild(node, z);
        return node;
    }

    // A touch listener on `node` that claims touches inside the node and logs "<name> <phase>".
    engine::TouchListener* listenOn(engine::Node* node, const std::string& name, bool swallow = false)
    {
        engine::TouchListener* const listener = engine::TouchListener::create();
        listener->setSwallowTouches(swallow);
        // The callbacks copy the name but reach the log through this, so they must not run after
        // the fixture is gone. TearDown resets the Director while the log still exists.
        listener->onTouchBegan = [this, name](const engine::Touch& touch, engine::Event& event) {
            const engine::Node* const target = event.getCurrentTarget();
            const engine::Vec2 local = target->convertToNodeSpace(touch.getLocation());
            const engine::Size& size = target->getContentSize();
            // Compared in the node's own space, so nested and moved nodes work too. The edges
            // count as inside: a touch at x 100 hits a box of width 100.
            const bool inside = local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
            // A declined touch leaves no entry, so in an expected log it looks the same as one
            // that was not offered.
            if (inside) log.push_back(name + " began");
            return inside;
        };
        listener->onTouchMoved = [this, name](const engine::Touch&, engine::Event&) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](const engine::Touch&, engine::Event&) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](const engine::Touch&, engine::Event&) { log.push_back(name + " cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;
