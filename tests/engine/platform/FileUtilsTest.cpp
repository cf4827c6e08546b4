/*
 * Checks file lookup, capped reading and background writing against a real temporary directory.
 * Names are looked up in the search folders first and then in the root. FileUtils is one shared
 * object, so what a test sets on it must be put back: TearDown() clears the root and the search
 * folders, and the test of the writable path restores that itself. Writes may finish after their
 * call returns, so a failure can surface later.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/AssetStream.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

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
    // This replaces the earlier list; the root holds no w800 folder, so the lookup falls through
    // to the root's own picture.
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
    // The file exists and was just read, so only the `..` in the name can cause the refusal.
    EXPECT_EQ(files.getStringFromFile("inside/../inside/x.txt"), "");
    // For a root such as /tmp/abc/ this makes ../abc/picture.png, which would lead back to the
    // real picture.
    EXPECT_EQ(files.getStringFromFile("../" + root.path().substr(5) + "picture.png"), "");
    EXPECT_EQ(files.getStringFromFile("..."), "");
}

// On the phone the root is "" and the paths found are relative, as the package's assets are named.
TEST_F(FileUtilsTest, ARootOfNoFolderFindsAndReadsRelativePaths)
{
    // With a null buffer getcwd() allocates the string, which is freed below. The working folder
    // belongs to the whole process, so it is put back before the temporary directory goes.
    char* const previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(root.path().c_str()), 0);
    files.setAssetRoot("");
    EXPECT_EQ(files.fullPathForFilename("picture.png"), "w1600/picture.png");
    EXPECT_EQ(files.getStringFromFile("picture.png"), "big");
    EXPECT_EQ(files.getStringFromFile("levels/levels.json"), "{}");
    EXPECT_FALSE(files.isFileExist("nothing.png"));
    EXPECT_EQ(::chdir(previous), 0);
    std::free(previous);
}

TEST_F(FileUtilsTest, OnlyRegularFilesUpToTheCapAreRead)
{
    root.write("w1600/folder.png/inner.txt", "x");
    EXPECT_FALSE(files.isFileExist("folder.png"));
    root.write("huge.json", "");
    // truncate() stretches the empty file to one byte over the cap without writing the bytes; the
    // file counts as existing, yet reads as empty.
    ASSERT_EQ(::truncate(root.file("huge.json").c_str(), static_cast<off_t>(engine::MOST_ASSET_BYTES) + 1), 0);
    EXPECT_TRUE(files.isFileExist("huge.json"));
    EXPECT_EQ(files.getStringFromFile("huge.json"), "");
    ASSERT_EQ(::truncate(root.file("huge.json").c_str(), static_cast<off_t>(engine::MOST_ASSET_BYTES)), 0);
    EXPECT_EQ(files.getStringFromFile("huge.json").size(), engine::MOST_ASSET_BYTES);
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheWholeFile)
{
    const std::string path = root.file("state.plist");
    // The longer text goes first: written over in place, it would leave `secondversion, longer`.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first version, longer"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second"));
    EXPECT_EQ(root.read("state.plist"), "second");
    EXPECT_FALSE(FileUtils::writeFileAtomically(root.file("no/such/dir/file"), "x"));
}

TEST_F(FileUtilsTest, AWritablePathThatCannotBeMadeIsReported)
{
    const std::string previous = files.getWritablePath();
    EXPECT_TRUE(files.setWritablePath(root.file("data/deeper")));
    EXPECT_EQ(files.getWritablePath(), root.file("data/deeper/"));
    // A regular file where a folder should be.
    EXPECT_FALSE(files.setWritablePath(root.file("picture.png/data")));
    EXPECT_FALSE(files.setWritablePath(root.file("picture.png")));
    EXPECT_EQ(errno, ENOTDIR);
    files.setWritablePath(previous);
}

TEST_F(FileUtilsTest, ReadsOnlyRegularFilesUpToTheCap)
{
    // Opening a pipe for reading normally blocks until a writer comes, so a read that did not mind
    // the file's kind could hang here.
    ASSERT_EQ(::mkfifo(root.file("pipe").c_str(), 0600), 0);
    // The link leads to a device that reports no size and never ends, so checking the size alone
    // would not stop the read.
    ASSERT_EQ(::symlink("/dev/zero", root.file("endless").c_str()), 0);
    for (const char* name : {"at-cap", "over-cap"}) root.write(name, "");
    ASSERT_EQ(::truncate(root.file("at-cap").c_str(), static_cast<off_t>(FileUtils::MOST_FILE_BYTES)), 0);
    ASSERT_EQ(::truncate(root.file("over-cap").c_str(), static_cast<off_t>(FileUtils::MOST_FILE_BYTES + 1)), 0);
    const struct {
        const char* name;
        bool read;
    } cases[] = {
        {"pipe", false}, {"endless", false}, {"w1600", false}, {"at-cap", true}, {"over-cap", false},
    };
    for (const auto& c : cases) {
        std::string bytes;
        EXPECT_EQ(FileUtils::readFile(root.file(c.name), bytes), c.read) << c.name;
        EXPECT_EQ(bytes.size(), c.read ? FileUtils::MOST_FILE_BYTES : 0u) << c.name;
    }
}

TEST_F(FileUtilsTest, AtomicWritesFinishInTheBackgroundAndTheNextReadOrWriteWaitsForThem)
{
    const std::string path = root.file("scores.plist");
    // The read follows each write at once; twenty rounds give a read that did not wait many
    // chances to see an older version.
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
    // True only means the write was accepted; the rename fails later, and waitForWrites() is the
    // first to tell.
    EXPECT_TRUE(FileUtils::writeFileAtomically(path, "x"));
    EXPECT_FALSE(FileUtils::waitForWrites());
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    std::filesystem::remove(path);
    // False here speaks of the earlier write: the folder is gone by now, and this write still goes
    // through, as the last check shows.
    EXPECT_FALSE(FileUtils::writeFileAtomically(path, "y")) << "told once more to the next write";
    EXPECT_TRUE(FileUtils::waitForWrites());
    EXPECT_EQ(root.read("taken"), "y");
}
