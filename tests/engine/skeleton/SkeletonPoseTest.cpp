#include "SkeletonFixture.h"

#include <vector>

using namespace engine;

using SkeletonPoseTest = SkeletonFixture;

TEST_F(SkeletonPoseTest, BoundingBoxSlotGivesItsVerticesInNodeCoordinates)
{
    SkeletonNode* const small = makeSkeleton(0.5f);
    small->setPosition(300, 200);
    small->setRotation(30);
    scene->addChild(small);
    frames(1);
    // The box hangs on the body bone, 40 units above the origin; at scale 0.5 everything halves.
    const std::vector<float> expected{-20, 0, 20, 0, 20, 50, -20, 50};
    const std::vector<float> vertices = small->getSlotAttachmentVertices("bounding box");
    ASSERT_EQ(vertices.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(vertices[i], expected[i], 1e-4f) << i;
    }
    EXPECT_TRUE(small->getSlotAttachmentVertices("no such slot").empty());
}

TEST_F(SkeletonPoseTest, RegionVerticesFollowTheAnimatedBone)
{
    // The arm bone is turned 90 degrees clockwise, so it points down from its root at (50, 50); its
    // 40 x 20 picture, centred 20 along the bone, hangs below the root.
    const std::vector<float> arm = skeleton->getSlotAttachmentVertices("arm");
    ASSERT_EQ(arm.size(), 8u);
    const float expected[] = {40, 50, 40, 10, 60, 10, 60, 50};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(arm[i], expected[i], 1e-4f) << i;
    }
    skeleton->setAnimation(0, "idle", true);
    frames(15); // 0.25 s: the body rose by 10
    EXPECT_NEAR(skeleton->getSlotAttachmentVertices("arm")[1], 60.0f, 1e-3f);
    skeleton->setToSetupPose();
    EXPECT_NEAR(skeleton->getSlotAttachmentVertices("arm")[1], 50.0f, 1e-3f);
}

TEST_F(SkeletonPoseTest, SkinsReplaceAttachmentsAndAnUnknownSkinChangesNothing)
{
    const auto hatRegion = [this] { return skeleton->findSlot("hat")->attachment->region; };
    EXPECT_EQ(skeleton->getSkinName(), "default");
    EXPECT_EQ(hatRegion(), "hat");
    EXPECT_TRUE(skeleton->setSkin("chef"));
    EXPECT_EQ(hatRegion(), "hat-chef");
    // Slots the skin does not list keep the default skin's attachments.
    EXPECT_EQ(skeleton->findSlot("body")->attachment->region, "body");

    EXPECT_FALSE(skeleton->setSkin("crown"));
    EXPECT_EQ(skeleton->getSkinName(), "chef");
    EXPECT_EQ(hatRegion(), "hat-chef");
    frames(2);
    EXPECT_EQ(hatRegion(), "hat-chef");
}

TEST_F(SkeletonPoseTest, BrokenFilesGiveNoNode)
{
    EXPECT_EQ(SkeletonNode::create(testskeleton::folder() + "missing.skel", testskeleton::atlasFile(), 1), nullptr);
    EXPECT_EQ(SkeletonNode::create(testskeleton::skelFile(), testskeleton::skelFile(), 1), nullptr);
    EXPECT_EQ(SkeletonNode::create(testskeleton::atlasFile(), testskeleton::atlasFile(), 1), nullptr);
}
