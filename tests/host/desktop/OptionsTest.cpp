/*
 * Checks how a list of command line words becomes a set of options or an error text. Each test
 * hands the words straight to the parser, without a shell, so one string is one argument even with
 * a space in it. Faulty lines are matched by a part of their message, which leaves the rest of the
 * wording free to change.
 */
#include "host/desktop/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::parseOptions;

TEST(OptionsTest, DefaultsOpenAPortraitWindow)
{
    const desktop::OptionsResult result = parseOptions({});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.options.frameWidth, 540);
    EXPECT_EQ(result.options.frameHeight, 960);
    EXPECT_FALSE(result.options.headless);
    EXPECT_FALSE(result.options.frames.has_value());
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.autopilot);
    EXPECT_FALSE(result.options.runs.has_value());
    EXPECT_FALSE(result.options.help);
    EXPECT_FALSE(result.options.version);
}

TEST(OptionsTest, ReadsEveryOptionInBothForms)
{
    // The two spellings, `--name value` and `--name=value`, are mixed on one line, so a value read
    // the wrong way would also upset the options after it. `--assets=a dir` is a single argument
    // and keeps its space.
    const desktop::OptionsResult result =
        parseOptions({"--headless", "--frame", "1080x1920", "--frames=5", "--screenshot", "out.png", "--assets=a dir",
                      "--data-dir", "/tmp/d", "--seed", "4294967295", "--script=run.txt", "--host-log", "calls.txt", "-h",
                      "--autopilot", "--runs=3", "--version"});
    ASSERT_EQ(result.error, "");
    const desktop::Options& options = result.options;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frameWidth, 1080);
    EXPECT_EQ(options.frameHeight, 1920);
    EXPECT_EQ(options.frames, 5);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.assets, "a dir");
    EXPECT_EQ(options.dataDir, "/tmp/d");
    // This is 2^32 - 1, the largest 32-bit seed; 4294967296, one more, is among the refused values
    // below.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.script, "run.txt");
    EXPECT_EQ(options.hostLog, "calls.txt");
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.version);
    EXPECT_TRUE(options.autopilot);
    EXPECT_EQ(options.runs, 3);
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong)
{
    // A fault that begins with "not" quotes the refused value; "needs" stands for a value that is
    // absent or empty. In `--frames --headless 5` the next option is not swallowed as the number,
    // so the message says that one is needed. The last three rows have good values but lack
    // `--autopilot`.
    const struct {
        std::vector<std::string> arguments;
        const char* fault;
    } cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--headless=yes"}, "unknown option '--headless=yes'"},
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "0"}, "not '0'"},
        {{"--frames", "-3"}, "not '-3'"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--frame", "540"}, "--frame needs a size"},
        {{"--frame", "0x960"}, "not '0x960'"},
        {{"--frame", "540x"}, "not '540x'"},
        {{"--frame", "540X960"}, "not '540X960'"},
        {{"--frame", "99999x960"}, "not '99999x960'"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        {{"--seed", "-1"}, "not '-1'"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--script"}, "--script needs a file name"},
        {{"--data-dir", "--headless"}, "--data-dir needs a directory"},
        {{"--frames", "--headless", "5"}, "--frames needs a number"},
        {{"--autopilot", "--runs", "0"}, "not '0'"},
        {{"--runs", "2"}, "--runs needs --autopilot"},
        {{"--report", "runs.txt"}, "--report needs --autopilot"},
        {{"--field-dump", "field.json"}, "--field-dump needs --autopilot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const desktop::OptionsResult result = parseOptions(c.arguments);
        EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
    }
}

TEST(OptionsTest, HelpListsEveryOption)
{
    const std::string usage = desktop::usageText();
    // The space after `--frame` matters: without it the text of `--frames` would satisfy the
    // search.
    for (const char* option : {"--frame ", "--headless", "--frames", "--screenshot", "--assets", "--data-dir", "--seed",
                               "--script", "--host-log", "--autopilot", "--runs", "--report", "--field-dump", "--version", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
