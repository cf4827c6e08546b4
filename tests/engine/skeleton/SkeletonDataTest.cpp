/*
 * Loads a small test skeleton and its atlas and compares the result with values known from the
 * source, then feeds damaged variants to the parsers and to the step that compiles the source. A
 * refusal shows as a null result from loadFromFile and parse, and as a non-zero return from
 * compile. Many of the damaged inputs are a good one with a single change, so a failing case
 * points at one rule.
 */
#include "TestSkeleton.h"

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(SkeletonDataTest, CompiledFileHoldsTheSourceScaled)
{
    // At scale 0.5 positions and lengths are halved while angles stay: the arm's x of 50 in the
    // source becomes 25, and its rotation remains 90.
    const auto data = SkeletonData::loadFromFile(testskeleton::skelFile(), 0.5f);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getName(), "tester");
    ASSERT_EQ(data->getBones().size(), 4u);
    // findBone gives an index into getBones, and a bone's parent is an index into the same list.
    const BoneData& arm = data->getBones()[static_cast<std::size_t>(data->findBone("arm"))];
    EXPECT_EQ(data->getBones()[static_cast<std::size_t>(arm.parent)].name, "body");
    EXPECT_FLOAT_EQ(arm.x, 25.0f);
    EXPECT_FLOAT_EQ(arm.rotation, 90.0f);
    EXPECT_FLOAT_EQ(arm.length, 20.0f);

    std::vector<std::string> slotOrder;
    for (const SlotData& slot : data->getSlots()) slotOrder.push_back(slot.name);
    EXPECT_EQ(slotOrder, (std::vector<std::string>{"arm", "body", "hat", "bounding box"}));
    // Index 1 is the body by the order checked above; an alpha of 192 is about three quarters of
    // 255.
    EXPECT_EQ(data->getSlots()[1].color, (Color4B{255, 255, 255, 192}));

    ASSERT_EQ(data->getSkins().size(), 2u);
    EXPECT_EQ(data->getDefaultSkin().getName(), "default");
    // Both skins hold an attachment for the same slot under the name "hat", so the skin alone
    // decides which one is found.
    const SkeletonAttachment* chefHat = data->findSkin("chef")->findAttachment(data->findSlot("hat"), "hat");
    ASSERT_NE(chefHat, nullptr);
    EXPECT_EQ(chefHat->region, "hat-chef");
    EXPECT_FLOAT_EQ(chefHat->y, 4.0f);
    // A region attachment without a size takes its picture's untrimmed size.
    const SkeletonAttachment* plainHat = data->getDefaultSkin().findAttachment(data->findSlot("hat"), "hat");
    // The atlas gives the hat an original width of 32, so the 16 here shows that the scale applies
    // to this fallback size as well.
    EXPECT_FLOAT_EQ(plainHat->width, 16.0f);
    EXPECT_FLOAT_EQ(plainHat->height, 8.0f);

    // The names belong to the whole skeleton; launch uses two of the three.
    EXPECT_EQ(data->getEventNames(), (std::vector<std::string>{"launch-game", "enter-bot", "tick"}));
    const SkeletonAnimation* launch = data->findAnimation("launch");
    ASSERT_NE(launch, nullptr);
    EXPECT_FLOAT_EQ(launch->duration, 1.0f);
    EXPECT_EQ(launch->events.size(), 2u);
    EXPECT_EQ(data->findAnimation("missing"), nullptr);
}

TEST(SkeletonDataTest, EveryTruncationOfTheFileIsRejected)
{
    const std::string bytes = testskeleton::readFile(testskeleton::skelFile());
    // Without this check the rejections below could have a cause other than the missing bytes.
    ASSERT_NE(SkeletonData::parse(bytes, 1.0f), nullptr);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_EQ(SkeletonData::parse(bytes.substr(0, length), 1.0f), nullptr) << "length " << length;
    }
}

TEST(SkeletonDataTest, DamagedOrForeignBytesAreRejected)
{
    const std::string bytes = testskeleton::readFile(testskeleton::skelFile());
    // Works on a copy, so every case made with it differs from the good file in one byte at most.
    const auto changed = [&bytes](std::size_t at, char value) {
        std::string copy = bytes;
        copy[at] = value;
        return copy;
    };
    // The root's parent index sits right after the header (12 bytes), the name "tester" and the
    // bone count, and the root's name "root".
    const std::size_t rootParent = 4 + 2 + 2 + 2 + 6 + 2 + 2 + 4;
    // Skips the root's 2-byte parent index and 24 more bytes, then the 2-byte length and four
    // letters of "body": 24 + 2 + 24 + 2 + 4 = 56.
    const std::size_t bodyParent = rootParent + 2 + 24 + 2 + 4;
    // Confirms both offsets before bytes are changed there, so a shifted layout stops the test
    // instead of damaging some other field. The cast is needed because a signed char would compare
    // as -1. The body is bone 1 and its parent is bone 0, so writing 1 makes it its own parent.
    ASSERT_EQ(static_cast<unsigned char>(bytes[rootParent]), 0xFF);
    ASSERT_EQ(bytes[bodyParent], 0);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"wrong magic", changed(0, 'X')},
        {"future version", changed(4, 2)},
        {"reserved flags", changed(6, 1)},
        {"root with a parent", changed(rootParent, 0)},
        {"parent after the child", changed(bodyParent, 1)},
        {"trailing byte", bytes + '\0'},
        {"empty", ""},
        {"text", "skyplink-atlas 1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkeletonData::parse(c.bytes, 1.0f), nullptr) << c.what;
    }
    // The bytes are good here, so the scale alone causes the refusal.
    EXPECT_EQ(SkeletonData::parse(bytes, 0.0f), nullptr) << "zero scale";
    EXPECT_EQ(SkeletonData::loadFromFile(testskeleton::folder() + "missing.skel", 1.0f), nullptr);
}

TEST(SkeletonDataTest, CompilerOutputDependsOnTheSourceAlone)
{
    // The second output goes to another directory, so a path, a clock time or the order of an
    // unordered container that leaked into the files would show as a difference.
    const testsupport::TempDirectory again;
    ASSERT_EQ(testskeleton::compile(std::string(SKYPLINK_SOURCE_DIR) + "/tests/engine/skeleton/data/tester.json",
                                    again.path()),
              0);
    EXPECT_EQ(again.read("tester.skel"), testskeleton::readFile(testskeleton::skelFile()));
    EXPECT_EQ(again.read("tester.atlas"), testskeleton::readFile(testskeleton::atlasFile()));
}

TEST(SkeletonDataTest, CompilerRefusesAnInconsistentSource)
{
    const testsupport::TempDirectory work;
    const std::string good = testskeleton::readFile(std::string(SKYPLINK_SOURCE_DIR) +
                                                    "/tests/engine/skeleton/data/tester.json");
    // Replaces the first match only. A fragment that is no longer in the source is reported here,
    // and replace then throws std::out_of_range; a fatal ASSERT cannot be used in a lambda that
    // returns a value.
    const auto variant = [&good](const std::string& from, const std::string& to) {
        std::string copy = good;
        const std::size_t at = copy.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return copy.replace(at, from.size(), to);
    };
    // The cases break references, key order, page bounds and the syntax itself. For the page
    // bound, x 40 plus w 32 reaches 72 on a page 64 wide.
    const struct {
        const char* what;
        std::string source;
    } cases[] = {
        {"unknown parent", variant("\"parent\": \"body\", \"x\": 50", "\"parent\": \"nobody\", \"x\": 50")},
        {"unknown region", variant("\"region\": \"hat-chef\"", "\"region\": \"hat-king\"")},
        {"keys out of order", variant("{ \"time\": 1, \"x\": 40 }", "{ \"time\": -1, \"x\": 40 }")},
        {"undeclared event", variant("\"name\": \"enter-bot\" }", "\"name\": \"exit-bot\" }")},
        {"region off the page", variant("\"x\": 32, \"y\": 32, \"w\": 32", "\"x\": 40, \"y\": 32, \"w\": 32")},
        {"not JSON", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases) {
        work.write("broken.json", c.source);
        EXPECT_NE(testskeleton::compile(work.file("broken.json"), work.path()), 0) << c.what;
        // A refused source must leave no output, not even a partly written one.
        EXPECT_EQ(work.read("broken.skel"), "") << c.what;
    }
}

TEST(SkeletonAtlasTest, RegionsAndThePageBesideTheAtlas)
{
    const auto atlas = SkeletonAtlas::loadFromFile(testskeleton::atlasFile());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getPageFile(), testskeleton::folder() + "tester.png");
    EXPECT_EQ(atlas->getPageWidth(), 64);
    EXPECT_EQ(atlas->getRegionCount(), 4u);
    const AtlasRegion* arm = atlas->findRegion("arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(arm->rotated);
    EXPECT_EQ(arm->x, 32);
    // Width and height are those of the unturned picture: stored turned, the arm covers 16 by 32
    // pixels of the page.
    EXPECT_EQ(arm->width, 32);
    EXPECT_EQ(arm->height, 16);
    const AtlasRegion* hat = atlas->findRegion("hat");
    EXPECT_EQ(hat->offsetX, 4);
    EXPECT_EQ(hat->originalWidth, 32);
    EXPECT_EQ(atlas->findRegion("none"), nullptr);

    // The carriage returns must not end up in the region name, which is the rest of the line with
    // its spaces. The folder is joined to the page name as given, so it brings its own slash.
    const auto spaced = SkeletonAtlas::parse("skyplink-atlas 1\r\npage p.png 8 8\r\nregion 0 0 8 8 0 0 0 8 8 two words\r\n",
                                             "spine/");
    ASSERT_NE(spaced, nullptr);
    EXPECT_EQ(spaced->getPageFile(), "spine/p.png");
    EXPECT_NE(spaced->findRegion("two words"), nullptr);
}

TEST(SkeletonAtlasTest, BrokenAtlasTextIsRejected)
{
    // A valid start, so that the line added after it is what gets refused.
    const std::string head = "skyplink-atlas 1\npage p.png 64 64\n";
    // A region line holds x, y, width, height, the rotate flag, two trim offsets, the original
    // size and the name. Turned, 8 x 4 at y 60 reaches 68 on the 64-pixel page, though unturned it
    // would just fit. A trim offset of 1 plus a width of 8 needs 9 pixels of an original 8.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no header", "page p.png 64 64\n"},
        {"no page", "skyplink-atlas 1\n"},
        {"page without size", "skyplink-atlas 1\npage p.png\n"},
        {"zero page", "skyplink-atlas 1\npage p.png 0 64\n"},
        {"missing name", head + "region 0 0 8 8 0 0 0 8 8\n"},
        {"outside the page", head + "region 60 0 8 8 0 0 0 8 8 a\n"},
        {"rotated outside the page", head + "region 0 60 8 4 1 0 0 8 4 a\n"},
        {"trim larger than original", head + "region 0 0 8 8 0 1 0 8 8 a\n"},
        {"negative", head + "region -1 0 8 8 0 0 0 8 8 a\n"},
        {"not a number", head + "region 0 0 8x 8 0 0 0 8 8 a\n"},
        {"rotate flag 2", head + "region 0 0 8 8 2 0 0 8 8 a\n"},
        {"duplicate name", head + "region 0 0 8 8 0 0 0 8 8 a\nregion 8 0 8 8 0 0 0 8 8 a\n"},
        {"unknown line", head + "colour 1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SkeletonAtlas::parse(c.text, ""), nullptr) << c.what;
    }
}
