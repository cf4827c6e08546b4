#pragma once

#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace testing_support {

constexpr float FRAME = 1.0f / 60.0f;

// A running scene on the fixed frame clock. After SetUp the scene has entered (one frame ran).
class RunningSceneFixture : public testing::Test {
protected:
    void SetUp() override
    {
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        engine::Director::getInstance().runFrame(FRAME);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    // A plain node, child of the running scene.
    engine::Node* addNode()
    {
        engine::Node* const node = engine::Node::create();
        scene->addChild(node);
        return node;
    }

    static void runFrames(int count, float dt = FRAME)
    {
        for (int i = 0; i < count; ++i) engine::Director::getInstance().runFrame(dt);
    }

    engine::Scene* scene = nullptr;
};

} // namespace testing_support
