#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

ValueMap sample()
{
    return ValueMap{
        {"text", Value("Grüße, ☃ and <tags> & quotes\"")},
        {"space", Value(" ")},
        {"bytes", Value(std::string("\0\x01\x02", 3))},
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
    EXPECT_EQ(map.at("big").asDouble(), 9999999999.0);
    EXPECT_EQ(map.at("number as text").asFloat(), 12.5f);
    EXPECT_EQ(map.at("number as text").asInt(), 12);
    EXPECT_EQ(map.at("data").asString(), std::string("\0\x01\x02", 3));
    EXPECT_EQ(map.at("when").asString(), "2026-12-23T00:00:00Z");
}

TEST(PropertyList, BrokenDocumentsGiveNothing)
{
    for (const char* bad : {"", "<plist>", "<plist><dict><key>a</key></dict></plist>", "<plist><data>!!</data></plist>",
                            "<plist><unknown/></plist>", "\xff\xfe garbage"}) {
        EXPECT_FALSE(PropertyList::parse(bad).has_value()) << bad;
    }
}

TEST(PropertyList, AnIndependentReaderReadsWhatWeWrite)
{
    const testsupport::TempDirectory directory;
    ASSERT_TRUE(PropertyList::writeDictionary(sample(), directory.file("sample.plist")));
    ASSERT_TRUE(FileUtils::waitForWrites());
    const std::string script = directory.file("check.py");
    std::ofstream(script) << "import plistlib, sys\n"
                             "d = plistlib.load(open(sys.argv[1], 'rb'))\n"
                             "assert d['text'] == 'Grüße, ☃ and <tags> & quotes\"', d['text']\n"
                             "assert d['space'] == ' '\n"
                             "assert d['bytes'] == b'\\x00\\x01\\x02'\n"
                             "assert d['count'] == 42 and d['negative'] == -7 and d['ratio'] == 0.25\n"
                             "assert d['yes'] is True and d['no'] is False\n"
                             "assert d['list'] == [1, 'two', {'three': 3.5}] and d['empty'] == {}\n";
    const std::string command = "python3 " + script + " " + directory.file("sample.plist");
    EXPECT_EQ(std::system(command.c_str()), 0);
}
