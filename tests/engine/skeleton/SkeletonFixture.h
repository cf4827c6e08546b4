/*
 * Gives each test a fresh running scene with one skeleton at full scale, and moves time on by
 * running whole frames of a chosen step.
 */
#pragma once

#include "TestSkeleton.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonNode.h"

#include <gtest/gtest.h>

// A running scene holding the test skeleton, driven by the fixed frame clock.
class SkeletonFixture : public testing::Test {
protected:
    void SetUp() override
    {
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        skeleton = makeSkeleton(1.0f);
        scene->addChild(skeleton);
        // No animation is set yet, so this frame uses up none of the time that the tests count.
        frames(1);
    }

    // The Director is a singleton and would otherwise carry this scene into the next test.
    void TearDown() override { engine::Director::getInstance().reset(); }

    static engine::SkeletonNode* makeSkeleton(float scale)
    {
        return engine::SkeletonNode::create(testskeleton::skelFile(), testskeleton::atlasFile(), scale);
    }

    static void frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance().runFrame(dt);
        }
    }

    engine::Scene* scene = nullptr;
    engine::SkeletonNode* skeleton = nullptr;
};
