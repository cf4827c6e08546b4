/*
 * Checks the property list reader and writer against each other and against Python's plistlib, so
 * that a mistake the two share cannot hide. Values go through serialize and parse in memory, or
 * through writeDictionary to a file that a small script then loads. Text that XML cannot hold
 * comes from one table, which pairs each input with what must be read back, and both the parser
 * and the script are held to it.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

// The strings are picked for what XML readers tend to change: markup characters, a value of
// nothing but a space, and carriage returns, which a reader turns into line feeds unless they are
// written as character references.
ValueMap sample()
{
    return ValueMap{
        {"text", Value("Grüße, ☃ and <tags> & quotes\"")},
        {"space", Value(" ")},
        {"lines", Value("one\r\ntwo\rthree\n")},
        {"count", Value(42)},
        {"negative", Value(-7)},
        {"ratio", Value(0.25)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"list", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{{"three", Value(3.5)}})})},
        {"empty", Value(ValueMap{})},
    };
}

} // namespace

TEST(PropertyList, RoundTripsEveryType)
{
    const std::optional<Value> back = PropertyList::parse(PropertyList::serialize(Value(sample())));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->asValueMap(), sample());
}

TEST(PropertyList, ReadsTheCommonForms)
{
    const char* const text = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>big</key><integer>9999999999</integer>
  <key>number as text</key><string>12.5</string>
  <key>data</key><data>
    AAEC
  </data>
  <key>when</key><date>2026-12-23T00:00:00Z</date>
</dict></plist>)";
    const std::optional<Value> root = PropertyList::parse(text);
    ASSERT_TRUE(root.has_value());
    const ValueMap& map = root->asValueMap();
    // The number is too large for 32 bits, so it is read as a double, which holds it exactly.
    EXPECT_EQ(map.at("big").asDouble(), 9999999999.0);
    EXPECT_EQ(map.at("number as text").asFloat(), 12.5f);
    // Text converts to a number on request, and the whole number drops the fraction: "12.5" gives
    // 12.
    EXPECT_EQ(map.at("number as text").asInt(), 12);
    // AAEC is base64 for the bytes 0, 1 and 2, with the white space around it ignored. The length
    // 3 is given because a plain literal would end at its first zero byte.
    EXPECT_EQ(map.at("data").asString(), std::string("\0\x01\x02", 3));
    EXPECT_EQ(map.at("when").asString(), "2026-12-23T00:00:00Z");
}

TEST(PropertyList, BrokenDocumentsGiveNothing)
{
    // In order: no text, a root left open, a key without a value, data that is not base64, an
    // unknown element, and bytes that are no XML.
    for (const char* bad : {"", "<plist>", "<plist><dict><key>a</key></dict></plist>", "<plist><data>!!</data></plist>",
                            "<plist><unknown/></plist>", "\xff\xfe garbage"}) {
        EXPECT_FALSE(PropertyList::parse(bad).has_value()) << bad;
    }
}

TEST(PropertyList, AnIndependentReaderReadsWhatWeWrite)
{
    const testsupport::TempDirectory directory;
    ASSERT_TRUE(PropertyList::writeDictionary(sample(), directory.file("sample.plist")));
    // Python opens the file in a process of its own, so the save has to be on disk before the
    // script starts.
    ASSERT_TRUE(FileUtils::waitForWrites());
    const std::string script = directory.file("check.py");
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // when the command runs.
    std::ofstream(script) << "import plistlib, sys\n"
                             "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                             "assert d['text'] == 'Grüße, ☃ and <tags> & quotes\"', d['text']\n"
                             "assert d['space'] == ' '\n"
                             "assert d['lines'] == 'one\\r\\ntwo\\rthree\\n', repr(d['lines'])\n"
                             "assert d['count'] == 42 and d['negative'] == -7 and d['ratio'] == 0.25\n"
                             "assert d['yes'] is True and d['no'] is False\n"
                             "assert d['list'] == [1, 'two', {'three': 3.5}] and d['empty'] == {}\n";
    const std::string command = "python3 " + script + " " + directory.file("sample.plist");
    // The exit status is 0 just when every assertion of the script held; a machine without python3
    // fails here as well.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

namespace {

// Text a friend's name or a damaged store may hold, and what is written for it.
struct HostileText {
    const char* name;
    std::string text;
    // A well-formed character that XML forbids becomes one U+FFFD, while malformed UTF-8 gives one
    // for each byte: the three bytes of the lone surrogate become three.
    std::string written;
};

const HostileText HOSTILE_TEXTS[] = {
    {"non-character U+FFFF", "a\xEF\xBF\xBF", "a\uFFFD"},
    {"non-character U+FFFE", "\xEF\xBF\xBE" "b", "\uFFFDb"},
    {"lone surrogate", "\xED\xB0\x80", "\uFFFD\uFFFD\uFFFD"},
    {"overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"cut sequence", "x\xE2\x98", "x\uFFFD\uFFFD"},
    {"control characters", std::string("\x01z\0\x1F", 4), "\uFFFDz\uFFFD\uFFFD"},
    {"carriage return", "a\rb", "a\rb"},
    {"kept as it is", "Zo\xC3\xAB \xF0\x9F\x98\x80\t\x7F", "Zo\xC3\xAB \xF0\x9F\x98\x80\t\x7F"},
};

} // namespace

TEST(PropertyList, TextXmlCannotHoldIsWrittenAsReplacementCharacters)
{
    for (const HostileText& c : HOSTILE_TEXTS) {
        // The text stands as key and as value, so both ways of writing it are covered.
        const std::optional<Value> back = PropertyList::parse(PropertyList::serialize(Value(ValueMap{{c.text, Value(c.text)}})));
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ(back->asValueMap(), (ValueMap{{c.written, Value(c.written)}})) << c.name;
    }
}

TEST(PropertyList, AnIndependentReaderReadsHostileTextAsWeDo)
{
    const testsupport::TempDirectory directory;
    ValueMap hostile;
    for (const HostileText& c : HOSTILE_TEXTS) hostile[c.name] = Value(c.text);
    ASSERT_TRUE(PropertyList::writeDictionary(hostile, directory.file("hostile.plist")));
    const std::optional<Value> ours = PropertyList::parse(directory.read("hostile.plist"));
    ASSERT_TRUE(ours.has_value());
    std::ofstream expected(directory.file("expected.txt"), std::ios::binary);
    for (const HostileText& c : HOSTILE_TEXTS) {
        EXPECT_EQ(ours->asValueMap().at(c.name).asString(), c.written) << c.name;
        // A zero byte can end each field because no name holds one and the writer replaces those
        // in the texts. The script splits at the zeros, drops the empty piece after the last, and
        // pairs names with texts.
        expected << c.name << '\0' << c.written << '\0';
    }
    // This stream lives until the end of the test, so it is closed by hand to get its content to
    // disk before Python reads it.
    expected.close();
    const std::string script = directory.file("check.py");
    std::ofstream(script) << "import plistlib, sys\n"
                             "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                             "parts = open(sys.argv[2], 'rb').read().decode('utf-8').split('\\0')[:-1]\n"
                             "want = dict(zip(parts[0::2], parts[1::2]))\n"
                             "assert d == want, (d, want)\n";
    const std::string command = "python3 " + script + " " + directory.file("hostile.plist") + " " + directory.file("expected.txt");
    EXPECT_EQ(std::system(command.c_str()), 0);
}
