/*
 * The store under test scrambles keys and values, turns them into Base64 and hands them to
 * engine::SettingsStore. A value that is set can be read back at once, but it reaches the disk
 * with flush, or at the end of the outermost Batch if one is open. Tests therefore use
 * install.restart() to tell what was written from what was merely held in memory. Conversions
 * between text and numbers, and a disk that refuses the file, are covered as well.
 */
#include "game/app/KUserDefault.h"

#include "engine/core/Base64.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SettingsStore.h"

#include "support/FreshInstall.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class KUserDefaultTest : public testing::Test {
protected:
    testsupport::FreshInstall install;
    // The tests go on using this reference after install.restart(), so the store object has to
    // stay the same one while its contents are read anew.
    KUserDefault& store = *KUserDefault::getInstance();
};

// Gives 512 bytes in which each byte value stands at two positions, 256 apart, and so meets the
// key in two places.
std::string everyByteTwice()
{
    std::string bytes;
    for (int pass = 0; pass < 2; ++pass) {
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

} // namespace

TEST_F(KUserDefaultTest, ScramblingRestoresAnyBytes)
{
    // A zero byte scrambles to the key byte of its position, so a run of zeros lays the key bare.
    // withZero needs it to match the key at index 1.
    const std::string keyBytes = KUserDefault::getCipherText(std::string(600, '\0'));
    // A plain byte equal to its key byte scrambles to zero; the zero must survive Base64.
    const std::string withZero = std::string("a") + keyBytes[1] + "b";
    // Without a real zero in the scrambled text, the round trip below would not test what withZero
    // is there for.
    ASSERT_EQ(KUserDefault::getCipherText(withZero)[1], '\0');

    for (const std::string& plain : {std::string(), std::string("orbs"), std::string(1, '\0'), withZero,
                                     everyByteTwice(), std::string(5000, 'x')}) {
        const std::string scrambled = KUserDefault::getCipherText(plain);
        EXPECT_EQ(scrambled.size(), plain.size());
        // Scrambling is its own inverse, so one function serves both directions. Decoding is then
        // Base64 first and the same scrambling after it.
        EXPECT_EQ(KUserDefault::getCipherText(scrambled), plain);
        EXPECT_EQ(KUserDefault::getEncodedText(plain), engine::encodeBase64(scrambled));
        EXPECT_EQ(KUserDefault::getDecodedText(KUserDefault::getEncodedText(plain)), plain);
    }
    // A function that returned its input would pass the whole loop; this check rules it out.
    EXPECT_NE(KUserDefault::getCipherText("sound-volume"), "sound-volume");
}

TEST_F(KUserDefaultTest, ValuesReadBackAsTheyWereStored)
{
    store.setIntegerForKey("int", 12);
    store.setIntegerForKey("negative", -7);
    // Larger than 2147483647, so a value squeezed through 32 bits on its way would not come back.
    store.setInteger64ForKey("time", 4102444800LL);
    store.setFloatForKey("float", 0.3f);
    store.setFloatForKey("whole", 1.0f);
    store.setBoolForKey("bool", false);
    // The length is given because a plain literal would end at the zero byte, leaving "a". All
    // three bytes must return.
    store.setStringForKey("text", std::string("a\0b", 3));
    store.setStringForKey("empty", "");

    EXPECT_EQ(store.getIntegerForKey("int", 5), 12);
    EXPECT_EQ(store.getIntegerForKey("negative", 5), -7);
    EXPECT_EQ(store.getInteger64ForKey("time", 0), 4102444800LL);
    EXPECT_EQ(store.getFloatForKey("float", 0.5f), 0.3f);
    EXPECT_EQ(store.getFloatForKey("whole", 0.5f), 1.0f);
    EXPECT_FALSE(store.getBoolForKey("bool", true));
    EXPECT_EQ(store.getStringForKey("text", "x"), std::string("a\0b", 3));
    // A stored empty text is a value, not a missing key, so the default "x" is not used.
    EXPECT_EQ(store.getStringForKey("empty", "x"), "");

    // Floats are kept as text of six significant digits.
    EXPECT_EQ(store.getStringForKey("float", ""), "0.3");
    EXPECT_EQ(store.getStringForKey("whole", ""), "1");
    // Digits beyond the sixth are lost for good: 0.123456789 is kept as 0.123457. Floats such as
    // 0.3 still compare equal, because their short text converts to the same float.
    store.setFloatForKey("long", 0.123456789f);
    EXPECT_EQ(store.getStringForKey("long", ""), "0.123457");
}

TEST_F(KUserDefaultTest, KeysNeverWrittenGiveTheDefault)
{
    EXPECT_EQ(store.getIntegerForKey("none", 42), 42);
    EXPECT_EQ(store.getInteger64ForKey("none", -3), -3);
    EXPECT_EQ(store.getFloatForKey("none", 0.5f), 0.5f);
    // Both defaults are asked for, since a getter with one fixed answer would pass a single check.
    EXPECT_TRUE(store.getBoolForKey("none", true));
    EXPECT_FALSE(store.getBoolForKey("none", false));
    EXPECT_EQ(store.getStringForKey("none", "You"), "You");
}

TEST_F(KUserDefaultTest, StoredTextConvertsLeniently)
{
    // A stored text with the integer and the flag it should read as.
    struct Case {
        std::string text;
        int integer;
        bool flag;
    };
    const Case cases[] = {
        {"1", 1, true},        {"2", 2, false},      {"0", 0, false},     {"-1", -1, false},
        {"12abc", 12, false},  {"abc", 0, false},    {"", 0, false},      {" 1", 1, true},
        {"99999999999", std::numeric_limits<int>::max(), false},
        {"-99999999999", std::numeric_limits<int>::min(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Because the key exists, the defaults 7 and true must not appear: "abc" gives 0 and
        // false. A flag is true just when the number read is 1, so 2 and -1 are false. Numbers too
        // large for an int stop at its limits.
        store.setStringForKey("value", c.text);
        EXPECT_EQ(store.getIntegerForKey("value", 7), c.integer);
        EXPECT_EQ(store.getBoolForKey("value", true), c.flag);
    }
    // 1e60 is beyond the largest float, about 3.4e38, and reads as infinity. In the next text the
    // leading number counts and the word after it is ignored.
    store.setStringForKey("value", "1e60");
    EXPECT_EQ(store.getFloatForKey("value", 0.0f), std::numeric_limits<float>::infinity());
    store.setStringForKey("value", "0.25 volume");
    EXPECT_EQ(store.getFloatForKey("value", 0.0f), 0.25f);
}

TEST_F(KUserDefaultTest, ThirtyTwoBitTimesReadAsSixtyFourBit)
{
    // Times written with the 32-bit setter must stay readable after a change to the 64-bit getter;
    // this one lies just below the 32-bit limit.
    store.setIntegerForKey("time", 2147483000);
    EXPECT_EQ(store.getInteger64ForKey("time", 0), 2147483000LL);
}

TEST_F(KUserDefaultTest, NothingIsStoredInPlainText)
{
    store.setStringForKey("user-name", "Ada Tester");
    store.setIntegerForKey("orbs", 1234);
    store.flush();
    const std::string file = install.dataDirectory().read(engine::SettingsStore::FILE_NAME);
    // Searching an empty file would find nothing and let the three checks below pass without
    // meaning.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("user-name"), std::string::npos);
    EXPECT_EQ(file.find("Ada"), std::string::npos);
    EXPECT_EQ(file.find("1234"), std::string::npos);
}

TEST_F(KUserDefaultTest, FlushedValuesSurviveARestart)
{
    store.setIntegerForKey("orbs", 77);
    store.setFloatForKey("sound-volume", 0.3f);
    store.flush();
    // Readable now, but set after the last flush, so the restart loses it and the default 0 comes
    // back.
    store.setIntegerForKey("unflushed", 1);
    install.restart();
    EXPECT_EQ(store.getIntegerForKey("orbs", 0), 77);
    EXPECT_EQ(store.getFloatForKey("sound-volume", 0.5f), 0.3f);
    EXPECT_EQ(store.getIntegerForKey("unflushed", 0), 0);
}

TEST_F(KUserDefaultTest, ForeignValuesDecodeToNothingUsable)
{
    // Goes past KUserDefault and puts raw text under the scrambled key. The key is then found but
    // its text decodes to nothing, which gives 0 and "" where a missing key would give 9 and "x".
    engine::SettingsStore::getInstance().setStringForKey(KUserDefault::getEncodedText("orbs"), "not base64 !");
    EXPECT_EQ(store.getIntegerForKey("orbs", 9), 0);
    EXPECT_EQ(store.getStringForKey("orbs", "x"), "");
}

TEST_F(KUserDefaultTest, ABatchWritesItsChangesOnceAtItsEnd)
{
    // Reads the disk, not the store, whose memory already holds the new values.
    const auto fileText = [&] {
        std::string text;
        engine::FileUtils::readFile(install.settingsFile(), text);
        return text;
    };
    store.setIntegerForKey("orbs", 7);
    store.flush();
    const std::string before = fileText();
    {
        const KUserDefault::Batch outer;
        store.setIntegerForKey("orbs", 120);
        // Held back by the open batch. The inner batch's flush is held too, and its end does not
        // write either, because the outer one is still open.
        store.flush();
        {
            const KUserDefault::Batch inner;
            store.setIntegerForKey("total-game-over", 4);
            store.flush();
        }
        // Nothing has reached the disk yet: a kill here leaves the old file whole.
        EXPECT_EQ(fileText(), before);
    }
    // No flush follows the batches, so both values can come from nowhere but the write at the
    // outer batch's end.
    install.restart();
    EXPECT_EQ(store.getIntegerForKey("orbs", 0), 120);
    EXPECT_EQ(store.getIntegerForKey("total-game-over", 0), 4);
}

TEST_F(KUserDefaultTest, AFailedSaveIsToldOnceAndTriedAgainAtTheNextSave)
{
    engine::MessageBox::clearShown();
    // The new file cannot be made where a folder of its name stands, as on a full or read-only disk.
    const std::string blocker = install.settingsFile() + ".new";
    ASSERT_EQ(::mkdir(blocker.c_str(), 0755), 0);
    store.setIntegerForKey("orbs", 5);
    store.flush();
    // A second failure in a row. It must not open another box, or the player would meet one at
    // each save while the disk stays full.
    store.setIntegerForKey("orbs", 6);
    store.flush();
    ASSERT_EQ(engine::MessageBox::getShown().size(), 1u);
    EXPECT_EQ(engine::MessageBox::getShown()[0].title, KUserDefault::SAVE_FAILED_TITLE);
    EXPECT_NE(engine::MessageBox::getShown()[0].text.find(install.settingsFile()), std::string::npos);

    ::rmdir(blocker.c_str());
    // With the folder gone this save succeeds without a word, and the restart shows that 7 reached
    // the disk.
    store.setIntegerForKey("orbs", 7);
    store.flush();
    EXPECT_EQ(engine::MessageBox::getShown().size(), 1u);
    install.restart();
    EXPECT_EQ(store.getIntegerForKey("orbs", 0), 7);
    engine::MessageBox::clearShown();
}
