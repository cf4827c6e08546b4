/*
 * Checks the reading of input scripts, line by line, into events, and the table of host commands
 * that the reader consults. A good script gives events in file order, each with its frame and line
 * number; a single bad line gives an error, its line number and no events at all. The table serves
 * twice: while reading it settles whether a name and its arguments are acceptable, and later it
 * runs the command.
 */
#include "host/desktop/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::HostCommands;
using desktop::parseScript;
using desktop::ScriptEvent;
using Type = ScriptEvent::Type;

HostCommands gameHost()
{
    HostCommands commands;
    // The actions are null because reading a script does not run them. The last function checks
    // the arguments: an empty string accepts them, and other text becomes the end of the error
    // message.
    commands.add("giveCoins", 2, nullptr, [](const std::vector<std::string>& arguments) {
        return arguments[1] == "abc" ? std::string("needs a whole AMOUNT") : std::string();
    });
    commands.add("friendsScore", 1, nullptr);
    return commands;
}

TEST(ScriptTest, ReadsEveryKindOfEvent)
{
    // Lines differ on purpose in their spacing: tabs, double blanks, an indented comment, a
    // Windows line ending and no ending at all on the last one.
    const std::string text = "# a run\n"
                             "\n"
                             "0 tap 400 710\n"
                             "   # indented comment\n"
                             "3 press 10.5 -2\n"
                             "3\tmove  12 4e1\r\n"
                             "4 release 12 40\n"
                             "5 tilt -0.75\n"
                             "6 back\n"
                             "7 background\n"
                             "9 foreground\n"
                             "10 screenshot shots/home.png\n"
                             "12 host giveCoins watchVideoAd 0\n"
                             "12 host friendsScore [1,2]"; // no final line break
    const desktop::ScriptResult result = parseScript(text, gameHost());
    ASSERT_EQ(result.error, "");
    // 14 lines less two comments and one blank line leave 11 events. The assertion also keeps the
    // loop below inside `expected`.
    ASSERT_EQ(result.events.size(), 11u);

    const struct {
        long long frame;
        Type type;
        int line;
    } expected[] = {{0, Type::TAP, 3},         {3, Type::PRESS, 5},       {3, Type::MOVE, 6},
                    {4, Type::RELEASE, 7},     {5, Type::TILT, 8},        {6, Type::BACK, 9},
                    {7, Type::BACKGROUND, 10}, {9, Type::FOREGROUND, 11}, {10, Type::SCREENSHOT, 12},
                    {12, Type::HOST, 13},      {12, Type::HOST, 14}};
    for (std::size_t i = 0; i < result.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.events[i].frame, expected[i].frame);
        EXPECT_EQ(result.events[i].type, expected[i].type);
        EXPECT_EQ(result.events[i].line, expected[i].line);
    }
    EXPECT_FLOAT_EQ(result.events[0].x, 400.0f);
    EXPECT_FLOAT_EQ(result.events[0].y, 710.0f);
    EXPECT_FLOAT_EQ(result.events[1].x, 10.5f);
    EXPECT_FLOAT_EQ(result.events[1].y, -2.0f);
    // Written as 4e1 and followed by a carriage return, which must not spoil the number.
    EXPECT_FLOAT_EQ(result.events[2].y, 40.0f);
    EXPECT_FLOAT_EQ(result.events[4].tilt, -0.75f);
    EXPECT_EQ(result.events[8].name, "shots/home.png");
    EXPECT_EQ(result.events[9].name, "giveCoins");
    EXPECT_EQ(result.events[9].arguments, (std::vector<std::string>{"watchVideoAd", "0"}));
    EXPECT_EQ(result.events[10].arguments, (std::vector<std::string>{"[1,2]"}));
}

TEST(ScriptTest, EmptyScriptHasNoEvents)
{
    for (const char* text : {"", "\n\n", "# nothing\n  \t\n"}) {
        const desktop::ScriptResult result = parseScript(text, gameHost());
        EXPECT_EQ(result.error, "");
        EXPECT_TRUE(result.events.empty());
    }
}

TEST(ScriptTest, MalformedLinesAreRefusedWithTheirLineNumber)
{
    // Several number rows are forms that C's own `strtod` would accept, such as nan, inf and
    // 0x1p3; the script allows plain decimal numbers only. 1e999 is too large for a double, and
    // the frame number of twenty nines is too large for 64 bits. The last row is well formed by
    // itself and fails because the line before it is at frame 3.
    const struct {
        const char* line;
        const char* fault;
    } cases[] = {
        {"tap 1 2", "starts with its frame number"},
        {"-1 tap 1 2", "starts with its frame number"},
        {"1.5 tap 1 2", "starts with its frame number"},
        {"0x10 back", "starts with its frame number"},
        {"99999999999999999999 back", "starts with its frame number"},
        {"4", "has no event"},
        {"4 jump", "unknown event 'jump'"},
        {"4 TAP 1 2", "unknown event 'TAP'"},
        {"4 tap 1", "needs X and Y"},
        {"4 tap 1 2 3", "needs X and Y"},
        {"4 press x 2", "as numbers"},
        {"4 move 1 nan", "as numbers"},
        {"4 release inf 2", "as numbers"},
        {"4 tap 0x1p3 2", "as numbers"},
        {"4 tap 1e999 2", "as numbers"},
        {"4 tap 1,5 2", "as numbers"},
        {"4 tilt", "needs one number"},
        {"4 tilt 0.5 0.5", "needs one number"},
        {"4 tilt left", "needs a number"},
        {"4 back now", "takes no arguments"},
        {"4 background 1", "takes no arguments"},
        {"4 foreground x", "takes no arguments"},
        {"4 screenshot", "needs one file name"},
        {"4 screenshot a b", "needs one file name"},
        {"4 host", "needs the name of a host callback"},
        {"4 host rm -rf", "unknown host callback 'rm'"},
        {"4 host giveCoins watchVideoAd", "takes 2 arguments, not 1"},
        {"4 host friendsScore", "takes 1 argument, not 0"},
        {"4 host giveCoins freePush abc", "host callback 'giveCoins' needs a whole AMOUNT"},
        {"2 back", "frame 2 comes after frame 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The tested line is always the third, between good lines at frames 3 and 5, so a row at
        // frame 4 is in order and can fail only for its own fault.
        const std::string text = std::string("# header\n3 back\n") + c.line + "\n5 back\n";
        const desktop::ScriptResult result = parseScript(text, gameHost());
        EXPECT_NE(result.error.find(c.fault), std::string::npos) << result.error;
        EXPECT_EQ(result.errorLine, 3);
        // The good `3 back` before the fault is dropped too: a script is taken whole or not at
        // all.
        EXPECT_TRUE(result.events.empty());
    }
}

TEST(ScriptTest, AByteOrderMarkBeforeTheFirstLineIsNoFault)
{
    // The literal is split because a hex escape takes in all the hex digits that follow, so
    // `\xBF1` would be read as one character.
    const desktop::ScriptResult result = parseScript("\xEF\xBB\xBF" "1 back\n2 back\n", gameHost());
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.events.size(), 2u);
    EXPECT_EQ(parseScript("1 back\n\xEF\xBB\xBF" "2 back\n", gameHost()).errorLine, 2);
}

TEST(ScriptTest, HostCommandsRunWithTheirArgumentsOnly)
{
    HostCommands commands;
    std::vector<std::string> received;
    commands.add("giveCoins", 2, [&](const std::vector<std::string>& arguments) { received = arguments; });
    EXPECT_TRUE(commands.run("giveCoins", {"share", "5"}));
    EXPECT_EQ(received, (std::vector<std::string>{"share", "5"}));
    // Emptied so that a refused call that ran the action anyway would show up in the last check.
    received.clear();
    EXPECT_FALSE(commands.run("giveCoins", {"share"}));
    EXPECT_FALSE(commands.run("takeCoins", {"share", "5"}));
    EXPECT_TRUE(received.empty());
}

} // namespace
