/*
 * Checks when the shared file cache hands out a copy it already holds and when it must read again.
 * A result depends on the name, the scale and the folders FileUtils searches, so the tests vary
 * one of these while the cache stays filled. The cache and FileUtils are both singletons, so the
 * fixture empties the one and restores the other around each test.
 */
#include "TestSkeleton.h"

#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonFileCache.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A valid atlas whose single region tells it apart from the test atlas with four. The tests never
// write its page picture.
const std::string ONE_REGION_ATLAS = "skyplink-atlas 1\npage p.png 8 8\nregion 0 0 8 8 0 0 0 8 8 only\n";

class SkeletonFileCacheTest : public testing::Test {
protected:
    // Starts from an empty cache, so that the order in which tests run does not matter.
    void SetUp() override { SkeletonFileCache::getInstance().clear(); }

    void TearDown() override
    {
        // The tests point the root at temporary directories local to their bodies, so it has to be
        // set back before another test looks up a file.
        FileUtils::getInstance().setAssetRoot(savedRoot);
        FileUtils::getInstance().setSearchFolders(savedFolders);
        SkeletonFileCache::getInstance().clear();
    }

    SkeletonFileCache& cache = SkeletonFileCache::getInstance();

private:
    // Initialised when the fixture object is built, before SetUp and the test body, so these hold
    // the settings from before the test.
    const std::string savedRoot = FileUtils::getInstance().getAssetRoot();
    const std::vector<std::string> savedFolders = FileUtils::getInstance().getSearchFolders();
};

TEST_F(SkeletonFileCacheTest, EveryRequestOfAFileAtAScaleSharesOneCopy)
{
    const auto half = cache.getSkeletonData(testskeleton::skelFile(), 0.5f);
    ASSERT_NE(half, nullptr);
    // Compares pointers, so an equal copy read a second time would fail.
    EXPECT_EQ(cache.getSkeletonData(testskeleton::skelFile(), 0.5f), half);

    const auto whole = cache.getSkeletonData(testskeleton::skelFile(), 1.0f);
    ASSERT_NE(whole, nullptr);
    EXPECT_NE(whole, half);
    // The same content as a fresh read at each scale.
    const auto fresh = SkeletonData::loadFromFile(testskeleton::skelFile(), 1.0f);
    const int arm = whole->findBone("arm");
    ASSERT_GE(arm, 0);
    EXPECT_FLOAT_EQ(whole->getBones()[static_cast<std::size_t>(arm)].x, fresh->getBones()[static_cast<std::size_t>(arm)].x);
    // Read after the full-size copy was loaded: the half-size one must still have 50 * 0.5 = 25.
    EXPECT_FLOAT_EQ(half->getBones()[static_cast<std::size_t>(arm)].x, 25.0f);
    EXPECT_EQ(whole->getAnimations().size(), fresh->getAnimations().size());

    const auto atlas = cache.getAtlas(testskeleton::atlasFile());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(cache.getAtlas(testskeleton::atlasFile()), atlas);
    EXPECT_EQ(atlas->getPageFile(), SkeletonAtlas::loadFromFile(testskeleton::atlasFile())->getPageFile());
    EXPECT_EQ(cache.getPagePath(testskeleton::atlasFile()), FileUtils::getInstance().fullPathForFilename(atlas->getPageFile()));
    EXPECT_EQ(cache.getPagePath("spine/never-loaded.atlas"), "");
}

TEST_F(SkeletonFileCacheTest, AScaleThatIsNoPositiveNumberNeverFindsACachedCopy)
{
    // Fills the cache first, because NaN compares false with every number and an ordered lookup by
    // scale could take it for the 0.5 entry.
    ASSERT_NE(cache.getSkeletonData(testskeleton::skelFile(), 0.5f), nullptr);
    for (const float scale : {std::numeric_limits<float>::quiet_NaN(), 0.0f, -0.5f, std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(cache.getSkeletonData(testskeleton::skelFile(), scale), nullptr) << scale;
    }
}

TEST_F(SkeletonFileCacheTest, ANameIsLookedUpAgainUnderAnotherAssetRoot)
{
    const testsupport::TempDirectory first;
    const testsupport::TempDirectory second;
    first.write("shape.atlas", testskeleton::readFile(testskeleton::atlasFile()));
    second.write("shape.atlas", ONE_REGION_ATLAS);
    FileUtils& files = FileUtils::getInstance();
    files.setSearchFolders({});

    files.setAssetRoot(first.path());
    const auto fromFirst = cache.getAtlas("shape.atlas");
    ASSERT_NE(fromFirst, nullptr);
    EXPECT_EQ(fromFirst->getRegionCount(), 4u);

    // The cache is not cleared here, so a lookup by the bare name would still return the
    // four-region atlas.
    files.setAssetRoot(second.path());
    const auto fromSecond = cache.getAtlas("shape.atlas");
    ASSERT_NE(fromSecond, nullptr);
    EXPECT_EQ(fromSecond->getRegionCount(), 1u);
    EXPECT_NE(fromSecond->findRegion("only"), nullptr);

    // Search folders take part in the lookup too.
    second.write("w800/shape.atlas", testskeleton::readFile(testskeleton::atlasFile()));
    // The file in w800 now wins over the one-region file directly under the same root, hence four
    // regions again.
    files.setSearchFolders({"w800"});
    EXPECT_EQ(cache.getAtlas("shape.atlas")->getRegionCount(), 4u);
}

TEST_F(SkeletonFileCacheTest, AMissingOrBrokenFileIsTriedAgainAtTheNextRequest)
{
    const testsupport::TempDirectory root;
    FileUtils& files = FileUtils::getInstance();
    files.setSearchFolders({});
    files.setAssetRoot(root.path());

    EXPECT_EQ(cache.getAtlas("late.atlas"), nullptr);
    root.write("late.atlas", "skyplink-atlas 1\n");
    // A header without a page is refused, and this failure must not be remembered any more than
    // the missing file before it.
    EXPECT_EQ(cache.getAtlas("late.atlas"), nullptr);
    root.write("late.atlas", ONE_REGION_ATLAS);
    EXPECT_NE(cache.getAtlas("late.atlas"), nullptr);
    // Its page picture is missing.
    EXPECT_EQ(cache.getPagePath("late.atlas"), "");

    EXPECT_EQ(cache.getSkeletonData("late.skel", 1.0f), nullptr);
    root.write("late.skel", testskeleton::readFile(testskeleton::skelFile()));
    EXPECT_NE(cache.getSkeletonData("late.skel", 1.0f), nullptr);
}

} // namespace
