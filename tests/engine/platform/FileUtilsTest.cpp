#include "engine/platform/FileUtils.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::FileUtils;

namespace {

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override
    {
        root.write("w1600/picture.png", "big");
        root.write("picture.png", "root");
        root.write("levels/levels.json", "{}");
        files.setAssetRoot(root.path());
        files.setSearchFolders({"w1600"});
    }
    void TearDown() override
    {
        files.setAssetRoot("");
        files.setSearchFolders({});
    }

    testsupport::TempDirectory root;
    FileUtils& files = FileUtils::getInstance();
};

} // namespace

TEST_F(FileUtilsTest, SearchFoldersComeBeforeTheRoot)
{
    EXPECT_EQ(files.getStringFromFile("picture.png"), "big");
    EXPECT_EQ(files.getStringFromFile("levels/levels.json"), "{}");
    files.setSearchFolders({"w800"});
    EXPECT_EQ(files.getStringFromFile("picture.png"), "root");
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmpty)
{
    EXPECT_EQ(files.fullPathForFilename("nothing.png"), "");
    EXPECT_FALSE(files.isFileExist("nothing.png"));
    EXPECT_EQ(files.getStringFromFile("nothing.png"), "");
    EXPECT_EQ(files.getStringFromFile("levels"), "");
}

TEST_F(FileUtilsTest, NamesNeverClimbOutOfTheRoot)
{
    root.write("inside/x.txt", "x");
    EXPECT_EQ(files.getStringFromFile("inside/x.txt"), "x");
    EXPECT_EQ(files.getStringFromFile("inside/../inside/x.txt"), "");
    EXPECT_EQ(files.getStringFromFile("../" + root.path().substr(5) + "picture.png"), "");
    EXPECT_EQ(files.getStringFromFile("..."), "");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheWholeFile)
{
    const std::string path = root.file("state.plist");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first version, longer"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second"));
    EXPECT_EQ(root.read("state.plist"), "second");
    EXPECT_FALSE(FileUtils::writeFileAtomically(root.file("no/such/dir/file"), "x"));
}

TEST_F(FileUtilsTest, AtomicWritesFinishInTheBackgroundAndTheNextReadOrWriteWaitsForThem)
{
    const std::string path = root.file("scores.plist");
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(FileUtils::writeFileAtomically(path, "version " + std::to_string(i)));
        std::string bytes;
        ASSERT_TRUE(FileUtils::readFile(path, bytes));
        EXPECT_EQ(bytes, "version " + std::to_string(i));
    }
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "last"));
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile(path), "last");
    EXPECT_TRUE(FileUtils::waitForWrites());
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(FileUtilsTest, AnAtomicWriteThatFailsOnTheWayIsToldByTheNextWriteOfItsPath)
{
    // A folder in the way: the new file is written, but cannot be renamed over it.
    const std::string path = root.file("taken");
    std::filesystem::create_directories(path);
    EXPECT_TRUE(FileUtils::writeFileAtomically(path, "x"));
    EXPECT_FALSE(FileUtils::waitForWrites());
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    std::filesystem::remove(path);
    EXPECT_FALSE(FileUtils::writeFileAtomically(path, "y")) << "told once more to the next write";
    EXPECT_TRUE(FileUtils::waitForWrites());
    EXPECT_EQ(root.read("taken"), "y");
}
