/*
 * Runs the settings store through saving, reloading and damage, with its file in a temporary
 * directory. Entries set on the store stay in memory until flush writes them to the file and to a
 * .bak copy, and reload replaces them with what can be read back. When the file is damaged, the
 * tests expect the copy's values first, then whatever pairs still read, then an empty store. Each
 * such recovery sets the damaged file aside and shows one message, so the tests clear the message
 * record before they reload.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using engine::MessageBox;
using engine::SettingsStore;

namespace {

// The store is one instance shared by the whole process. SetUp points it at this test's own
// directory, and TearDown takes that path away before the directory member is destroyed.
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
    // The length is given so that the zero byte in the middle and what follows it become part of
    // the value.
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
    // From here the changes are in memory alone. The reload must drop both the new value of an old
    // key and the new key.
    store.setStringForKey("kept", "2");
    store.setStringForKey("lost", "3");
    store.reload();
    EXPECT_EQ(store.getStringForKey("kept"), "1");
    EXPECT_FALSE(store.hasKey("lost"));
}

namespace {

// A store with some progress in it, flushed: the file and its last good copy.
std::map<std::string, std::string> flushProgress(SettingsStore& store)
{
    // Each value must come back exactly as set, so the replacement characters are stored
    // ready-made here, where control characters would return changed. The empty value shows that a
    // key without text still counts as present.
    const std::map<std::string, std::string> progress = {
        {"orbs", "1049"}, {"hat", "party <hat> & \"bow\""}, {"sound-volume", "0.3"}, {"name", "Zo\xC3\xAB"},
        {"replaced", "a\uFFFD" "b\uFFFD"}, {"empty", ""}};
    for (const auto& [key, value] : progress) store.setStringForKey(key, value);
    EXPECT_TRUE(store.flush());
    // The save reaches the disk in the background; the tests then damage what it left there.
    EXPECT_TRUE(engine::FileUtils::waitForWrites());
    return progress;
}

// Copies just the keys the store has, so a lost key shows up as a missing entry and not as an
// empty value. Keys that are not in the expected map go unnoticed.
std::map<std::string, std::string> readBack(SettingsStore& store, const std::map<std::string, std::string>& expected)
{
    std::map<std::string, std::string> found;
    for (const auto& entry : expected) {
        if (store.hasKey(entry.first)) found[entry.first] = store.getStringForKey(entry.first);
    }
    return found;
}

} // namespace

TEST_F(SettingsStoreTest, EveryFlushAlsoWritesTheLastGoodCopy)
{
    flushProgress(store);
    EXPECT_EQ(directory.read("settings.plist.bak"), directory.read("settings.plist"));
}

TEST_F(SettingsStoreTest, ADamagedFileGivesBackEveryValueOfItsLastGoodCopy)
{
    const std::map<std::string, std::string> progress = flushProgress(store);
    const std::string good = directory.read("settings.plist");
    std::string randomBytes(good.size(), '\0');
    // The bytes follow a fixed rule, so a failure can be repeated: the first three are 13, 151 and
    // 38.
    for (std::size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    // The first four damages are the front half of the file, the file without its last 40 bytes,
    // an empty file and the patterned bytes.
    std::vector<std::string> damaged = {good.substr(0, good.size() / 2), good.substr(0, good.size() - 40), "", randomBytes};
    // One changed byte in every part of the file, also inside a value where the file still reads
    // as a property list.
    for (std::size_t at = 0; at < good.size(); at += 5) {
        std::string changed = good;
        // Flipping the lowest bit can leave valid XML with a wrong value: a 9 turns into an 8, and
        // "1049" would read as "1048".
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        damaged.push_back(changed);
    }
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("damage " + std::to_string(i));
        directory.write("settings.plist", damaged[i]);
        ::remove(directory.file("settings.plist.damaged").c_str());
        MessageBox::clearShown();
        store.reload();
        EXPECT_EQ(readBack(store, progress), progress);
        // A flipped byte need not lead to a recovery, so a message is demanded for the first four
        // damages alone. Where one is shown, it must be the only one, and the set-aside file must
        // hold the damaged bytes unchanged.
        const bool setAside = !MessageBox::getShown().empty();
        if (i < 4 || setAside) {
            ASSERT_EQ(MessageBox::getShown().size(), 1u);
            EXPECT_EQ(MessageBox::getShown()[0].title, SettingsStore::RECOVERED_TITLE);
            EXPECT_NE(MessageBox::getShown()[0].text.find("restored from its last good copy"), std::string::npos);
            EXPECT_EQ(directory.read("settings.plist.damaged"), damaged[i]);
        }
        // Saving the recovered values must give the same bytes as before, which also puts a good
        // file in place for the next pass.
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(directory.read("settings.plist"), good);
    }
    MessageBox::clearShown();
}

TEST_F(SettingsStoreTest, WithoutAGoodCopyWhatStillReadsIsKept)
{
    const std::map<std::string, std::string> progress = flushProgress(store);
    std::string text = directory.read("settings.plist");
    ::remove(directory.file("settings.plist.bak").c_str());
    // Break the pair of "name" and cut the end of the file off.
    const std::size_t name = text.find("<key>name</key>");
    ASSERT_NE(name, std::string::npos);
    // Offset 2 is the "e" of the opening key tag. The byte 0xFF never occurs in UTF-8, so this tag
    // no longer reads as a key.
    text[name + 2] = '\xff';
    directory.write("settings.plist", text.substr(0, text.rfind("</dict>")));
    MessageBox::clearShown();
    store.reload();
    std::map<std::string, std::string> expected = progress;
    // The loss stays limited to the broken pair; the pairs before and after it must survive,
    // although the closing tags are gone too.
    expected.erase("name");
    EXPECT_EQ(readBack(store, progress), expected);
    ASSERT_EQ(MessageBox::getShown().size(), 1u);
    EXPECT_NE(MessageBox::getShown()[0].text.find("what could still be read was kept"), std::string::npos);

    // A file that holds nothing readable starts afresh, and the earlier damaged file stays too.
    directory.write("settings.plist", "\x01\x02");
    // Nothing was flushed since the copy was removed, so this reload has no good copy to turn to
    // either.
    MessageBox::clearShown();
    store.reload();
    EXPECT_FALSE(store.hasKey("orbs"));
    ASSERT_EQ(MessageBox::getShown().size(), 1u);
    EXPECT_NE(MessageBox::getShown()[0].text.find("starts afresh"), std::string::npos);
    // The name ending in .damaged is taken by the first recovery, so the second file gets a number
    // and overwrites nothing.
    EXPECT_NE(MessageBox::getShown()[0].text.find("settings.plist.damaged-2"), std::string::npos);
    EXPECT_EQ(directory.read("settings.plist.damaged-2"), "\x01\x02");
    EXPECT_FALSE(directory.read("settings.plist.damaged").empty());
    MessageBox::clearShown();
}

TEST_F(SettingsStoreTest, ASoundFileIsReadQuietly)
{
    flushProgress(store);
    directory.write("settings.plist.bak", "garbage");
    const std::string unsealed = "<plist><dict><key>orbs</key><string>7</string></dict></plist>";
    // A plain list that no flush has written is accepted as it stands. Since it reads well, the
    // garbage in the copy is neither used nor reported.
    directory.write("settings.plist", unsealed);
    MessageBox::clearShown();
    store.reload();
    EXPECT_EQ(store.getStringForKey("orbs"), "7");
    EXPECT_TRUE(MessageBox::getShown().empty());
}

TEST_F(SettingsStoreTest, AFailedFlushKeepsTheOldFileAndSaysWhy)
{
    store.setStringForKey("orbs", "10");
    ASSERT_TRUE(store.flush());
    // Kept to show that a save which fails leaves the earlier file byte for byte as it was.
    const std::string before = directory.read("settings.plist");
    // The new file cannot be made where a folder of its name stands.
    ASSERT_EQ(::mkdir(directory.file("settings.plist.new").c_str(), 0755), 0);
    store.setStringForKey("orbs", "20");
    EXPECT_FALSE(store.flush());
    EXPECT_NE(store.getFlushError().find(directory.file("settings.plist")), std::string::npos);
    EXPECT_NE(store.getFlushError().find("directory"), std::string::npos);
    EXPECT_EQ(directory.read("settings.plist"), before);
    ::rmdir(directory.file("settings.plist.new").c_str());
    // The failed flush left the entries in memory, so 20 is saved now without being set again, and
    // the error text is cleared.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getFlushError(), "");
    store.reload();
    EXPECT_EQ(store.getStringForKey("orbs"), "20");
}

TEST_F(SettingsStoreTest, FlushLeavesNoTemporaryFileBehind)
{
    store.setStringForKey("a", "1");
    ASSERT_TRUE(store.flush());
    // The new content goes to this name first, and nothing may be left to read there once the
    // flush is done.
    EXPECT_EQ(directory.read("settings.plist.new"), "");
}
