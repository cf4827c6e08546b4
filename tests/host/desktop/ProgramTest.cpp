#include "engine/render/Image.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

const std::string program = std::string(SKYPLINK_BINARY_DIR) + "/host/desktop/skyplink";

// Runs the desktop program in `directory` and returns its exit code; its error output goes to
// "stderr.txt" there. Every argument here is a fixed word or a file inside `directory`.
int runProgram(const testsupport::TempDirectory& directory, const std::string& arguments)
{
    const std::string command = "cd '" + directory.path() + "' && '" + program + "' " + arguments +
                                " --data-dir data >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

// The splash screen fills the frame with its red; its pictures sit in the middle.
void expectSplashFrame(const std::string& path, int width, int height)
{
    const std::optional<engine::Image> image = engine::Image::decodeFile(path);
    ASSERT_TRUE(image.has_value()) << path;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
        const engine::Color4B pixel = image->getPixel(x, y);
        EXPECT_EQ(pixel.r, 224) << x << "," << y;
        EXPECT_EQ(pixel.g, 12) << x << "," << y;
        EXPECT_EQ(pixel.b, 12) << x << "," << y;
    }
}

TEST(ProgramTest, HeadlessRunSavesItsLastFrameAsPng)
{
    const testsupport::TempDirectory directory;
    ASSERT_EQ(runProgram(directory, "--headless --frames 5 --screenshot out.png"), 0) << directory.read("stderr.txt");
    expectSplashFrame(directory.file("out.png"), 540, 960);

    ASSERT_EQ(runProgram(directory, "--headless --frames 2 --frame 360x640 --screenshot small.png"), 0);
    expectSplashFrame(directory.file("small.png"), 360, 640);
}

TEST(ProgramTest, ScriptedScreenshotsAreTakenAtTheirFrames)
{
    const testsupport::TempDirectory directory;
    directory.write("run.txt", "# two pictures\n1 screenshot first.png\n3 tap 400 710\n4 screenshot second.png\n");
    ASSERT_EQ(runProgram(directory, "--headless --frames 6 --seed 7 --script run.txt"), 0)
        << directory.read("stderr.txt");
    expectSplashFrame(directory.file("first.png"), 540, 960);
    expectSplashFrame(directory.file("second.png"), 540, 960);
}

TEST(ProgramTest, FaultyInputStopsBeforeTheFirstFrame)
{
    const struct {
        const char* script;
        const char* arguments;
        const char* message;
    } cases[] = {
        {"0 tap 1 2\n\n3 jump\n", "--script run.txt", "run.txt:3: unknown event 'jump'"},
        {"# host\n5 host rewardOrbs share 5\n", "--script run.txt", "run.txt:2: unknown host callback 'rewardOrbs'"},
        {"5 host userInfo local-player\n", "--script run.txt", "run.txt:1: host callback 'userInfo' takes 2 arguments"},
        {"", "--script missing.txt", "cannot read the script 'missing.txt'"},
        {"", "--frames 0", "--frames needs a number of frames, 1 or more, not '0'"},
        {"", "--window", "unknown option '--window'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const testsupport::TempDirectory directory;
        directory.write("run.txt", c.script);
        EXPECT_EQ(runProgram(directory, std::string("--headless --screenshot out.png ") + c.arguments), 2);
        EXPECT_NE(directory.read("stderr.txt").find(c.message), std::string::npos) << directory.read("stderr.txt");
        EXPECT_FALSE(exists(directory.file("out.png")));
    }
}

TEST(ProgramTest, TheGameEndingStopsTheProgram)
{
    // The back key on the splash ends the game: nothing after it runs.
    const testsupport::TempDirectory directory;
    directory.write("run.txt", "1 screenshot before.png\n2 back\n10 screenshot after.png\n");
    ASSERT_EQ(runProgram(directory, "--headless --frames 20 --script run.txt"), 0) << directory.read("stderr.txt");
    EXPECT_TRUE(exists(directory.file("before.png")));
    EXPECT_FALSE(exists(directory.file("after.png")));
}

TEST(ProgramTest, ScriptsPlayTheHostsAnswers)
{
    const testsupport::TempDirectory directory;
    directory.write("run.txt", "1 host giveCoins watchVideoAd 0\n2 host userInfo local-player Player\n"
                               "3 host friendsScore [{\"id\":\"a\",\"score\":5,\"name\":\"Ann\"}]\n"
                               "4 host friendsScore not-json\n");
    ASSERT_EQ(runProgram(directory, "--headless --frames 6 --script run.txt --host-log calls.txt"), 0)
        << directory.read("stderr.txt");
    EXPECT_TRUE(exists(directory.file("calls.txt")));
}

TEST(ProgramTest, HelpListsTheOptionsAndVersionNamesTheGame)
{
    const testsupport::TempDirectory directory;
    EXPECT_EQ(runProgram(directory, "--help"), 0);
    EXPECT_NE(directory.read("stdout.txt").find("--screenshot FILE"), std::string::npos);
    EXPECT_EQ(runProgram(directory, "--version"), 0);
    EXPECT_EQ(directory.read("stdout.txt"), "skyplink " SKYPLINK_VERSION "\n");
}

} // namespace
