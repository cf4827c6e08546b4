#include "engine/platform/SettingsStore.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

using engine::SettingsStore;

namespace {

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override { store.setFilePath(directory.file("settings.plist")); }
    void TearDown() override { store.setFilePath(""); }

    testsupport::TempDirectory directory;
    SettingsStore& store = SettingsStore::getInstance();
};

} // namespace

TEST_F(SettingsStoreTest, FlushedEntriesSurviveAReload)
{
    store.setStringForKey("sound-volume", "0.5");
    store.setStringForKey("name", "Zoë \xE2\x98\x83");
    store.setStringForKey("control", std::string("a\0b\x01", 4));
    ASSERT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.getStringForKey("sound-volume"), "0.5");
    EXPECT_EQ(store.getStringForKey("name"), "Zoë \xE2\x98\x83");
    // Control characters have no place in the file's text: they come back as U+FFFD.
    EXPECT_EQ(store.getStringForKey("control"), "a\uFFFD" "b\uFFFD");
    EXPECT_EQ(store.getStringForKey("missing", "fallback"), "fallback");
}

TEST_F(SettingsStoreTest, UnflushedChangesAreLostButNothingElse)
{
    store.setStringForKey("kept", "1");
    ASSERT_TRUE(store.flush());
    store.setStringForKey("kept", "2");
    store.setStringForKey("lost", "3");
    store.reload();
    EXPECT_EQ(store.getStringForKey("kept"), "1");
    EXPECT_FALSE(store.hasKey("lost"));
}

TEST_F(SettingsStoreTest, BrokenFilesReadAsAnEmptyStore)
{
    store.setStringForKey("a", "1");
    store.setStringForKey("b", "2");
    ASSERT_TRUE(store.flush());
    const std::string good = directory.read("settings.plist");
    const std::string broken[] = {good.substr(0, good.size() / 2), "garbage \x01\xff", "", "<plist><dict><key>a</key></dict>",
                                  "<plist><array><string>x</string></array></plist>"};
    for (const std::string& content : broken) {
        directory.write("settings.plist", content);
        store.reload();
        EXPECT_EQ(store.getStringForKey("a", "default"), "default") << content;
        store.setStringForKey("c", "3");
        EXPECT_TRUE(store.flush());
    }
}

TEST_F(SettingsStoreTest, FlushLeavesNoTemporaryFileBehind)
{
    store.setStringForKey("a", "1");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(directory.read("settings.plist.new"), "");
}
