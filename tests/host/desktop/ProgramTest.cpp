/*
 * Runs the built desktop program as a separate process and judges it from outside: by its exit
 * code, its output and the files it leaves. Each run works in a temporary directory of its own,
 * where scripts are written first and pictures, stored data and error text are read back
 * afterwards. Most tests go through a shell command that waits for the end; the signal test starts
 * the process itself, because it needs the process id while the program is still running.
 */
#include "engine/render/Image.h"
#include "tests/support/LinkedAssets.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string program = std::string(SKYPLINK_BINARY_DIR) + "/host/desktop/skyplink";

// Runs the desktop program in `directory` and returns its exit code; its error output goes to
// "stderr.txt" there. Every argument here is a fixed word or a file inside `directory`;
// `environment` changes the program's environment ("env -u DISPLAY").
int runProgram(const testsupport::TempDirectory& directory, const std::string& arguments,
               const std::string& dataDir = "data", const std::string& environment = "")
{
    // The `cd` comes first so that relative file names in the arguments land in the temporary
    // directory. `environment` stands directly before the program, so "env -u DISPLAY" becomes the
    // command that starts it. The arguments are not quoted, which lets the shell split them into
    // words.
    const std::string command = "cd '" + directory.path() + "' && " + environment + " '" + program + "' " +
                                arguments + " --data-dir " + dataDir + " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    // The result of `system` is a wait status and not yet an exit code. A shell that could not be
    // started or did not exit normally gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool exists(const std::string& path)
{
    // Opening for reading is the test, so a file that is there but unreadable counts as absent.
    return std::ifstream(path).good();
}

// The splash screen fills the frame with its red; its pictures sit in the middle.
void expectSplashFrame(const std::string& path, int width, int height)
{
    const std::optional<engine::Image> image = engine::Image::decodeFile(path);
    // In a helper this leaves only the helper; the calling test goes on with its next line.
    ASSERT_TRUE(image.has_value()) << path;
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    // The last valid pixel is one less than the size, so a 540 x 960 picture is read at 0 and 539
    // across and at 0 and 959 down.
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
    // The tap falls between the two pictures, and the second must still show the splash.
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
        // The picture was asked for on the same command line, so its absence shows that the run
        // stopped before saving one.
        EXPECT_FALSE(exists(directory.file("out.png")));
    }
}

TEST(ProgramTest, StartFailuresStopBeforeTheFirstFrameNamingTheirCause)
{
    // The second row names a folder that exists, made by the placeholder file below, but holds no
    // `levels`. The next two use the plain file `run.txt` where a directory is needed. The last
    // leaves out `--headless` and removes the display variables, so opening a window has to fail.
    const struct {
        const char* environment;
        const char* arguments;
        const char* dataDir;
        const char* message;
    } cases[] = {
        {"", "--headless --assets /nonexistent-assets", "data", "the asset folder '/nonexistent-assets' does not exist"},
        {"", "--headless --assets data", "data", "the asset folder 'data' is not the game's: it has no 'levels' folder"},
        {"", "--headless", "run.txt/data", "run.txt/data': Not a directory"},
        {"", "--headless", "run.txt", "run.txt': Not a directory"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy", "", "data",
         "no display to open a window on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const testsupport::TempDirectory directory;
        directory.write("run.txt", "");
        directory.write("data/placeholder", "");
        EXPECT_EQ(runProgram(directory, std::string("--frames 5 --screenshot out.png ") + c.arguments, c.dataDir,
                             c.environment),
                  1);
        EXPECT_NE(directory.read("stderr.txt").find(c.message), std::string::npos) << directory.read("stderr.txt");
        EXPECT_FALSE(exists(directory.file("out.png")));
    }
}

TEST(ProgramTest, ContentFilesThatFailToLoadAreToldByName)
{
    // Each row replaces one asset and lists the texts that must all appear in the error output.
    const struct {
        const char* file;
        const char* content;
        std::vector<const char*> messages;
    } cases[] = {
        {"levels/levels.json", "{broken", {"Error Code:100! JSON Parsing error"}},
        {"levels/physics_bodies.json", "{broken", {"Error Code:103! JSON Parsing error"}},
        {"w800/game1.plist", "<plist><dict>", {"'game1.plist' could not be loaded"}},
        {"spine/bot.skel", "not a skeleton", {"'spine/bot.skel' could not be loaded"}},
        // Nothing can be written without the font: the game says so and ends instead of waiting.
        {"fonts/MuseoSansRounded-1000.ttf", nullptr,
         {"'fonts/MuseoSansRounded-1000.ttf' could not be loaded", "The game cannot start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const testsupport::TempDirectory directory;
        testsupport::linkBuiltAssetsWith(directory, "assets", c.file, c.content);
        // A content file that fails to load is reported but does not change the exit code, which
        // stays 0. The autopilot plays on for up to 600 frames.
        EXPECT_EQ(runProgram(directory, "--headless --assets assets --autopilot --frames 600"), 0);
        const std::string errors = directory.read("stderr.txt");
        for (const char* message : c.messages) EXPECT_NE(errors.find(message), std::string::npos) << errors;
    }
}

TEST(ProgramTest, StopSignalsEndTheRunAndKeepTheStore)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const testsupport::TempDirectory directory;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child must enter the directory before it becomes the program, because the data
            // directory is given as a relative path. `_Exit` skips the exit handlers and
            // destructors that the child has copied from the test process.
            if (::chdir(directory.path().c_str()) != 0 || !std::freopen("stderr.txt", "w", stderr)) std::_Exit(99);
            ::execl(program.c_str(), program.c_str(), "--headless", "--autopilot", "--data-dir", "data", nullptr);
            // Reached only if `execl` fails, since on success the program has taken this process
            // over. The code 99 then fails the check of the exit code below.
            std::_Exit(99);
        }
        // Once the game has saved something, it is playing.
        const auto waitFor = [&](const std::function<bool()>& done) {
            // 600 waits of a tenth of a second give up after about a minute; the condition is
            // tried before each wait, so a quick program costs little time.
            for (int tenths = 0; tenths < 600; ++tenths) {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return false;
        };
        // An expectation and not an assertion: leaving the test here would abandon a running
        // child.
        EXPECT_TRUE(waitFor([&] { return exists(directory.file("data/settings.plist")); }));
        ::kill(child, signal);
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs and its process id once it has
        // ended. That second answer also collects the child, so it must not be waited for again.
        const bool ended = waitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; });
        // A child that ignored the signal is killed and collected before the assertion can leave
        // the test, so no process stays behind.
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        ASSERT_TRUE(ended) << "the program went on after the signal";
        ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead of ending";
        // 130 for SIGINT (2) and 143 for SIGTERM (15). The program has to return this code itself,
        // as the check above has ruled out death by the signal.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(directory.read("data/settings.plist"), directory.read("data/settings.plist.bak"));
    }
}

TEST(ProgramTest, TheGameEndingStopsTheProgram)
{
    // The back key on the splash ends the game: nothing after it runs.
    const testsupport::TempDirectory directory;
    // The run would last 20 frames, so the picture at frame 10 is missing only if the back key at
    // frame 2 ended it. The picture at frame 1 proves that the script was being played.
    directory.write("run.txt", "1 screenshot before.png\n2 back\n10 screenshot after.png\n");
    ASSERT_EQ(runProgram(directory, "--headless --frames 20 --script run.txt"), 0) << directory.read("stderr.txt");
    EXPECT_TRUE(exists(directory.file("before.png")));
    EXPECT_FALSE(exists(directory.file("after.png")));
}

TEST(ProgramTest, ScriptsPlayTheHostsAnswers)
{
    const testsupport::TempDirectory directory;
    // The friends list is written without spaces so that it stays one argument. `not-json` also
    // has the right number of arguments, so it passes the script check and reaches the game, which
    // must carry on and end with 0.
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
    // Compared as a whole, so nothing else may be printed, although the helper adds `--data-dir`
    // here too.
    EXPECT_EQ(directory.read("stdout.txt"), "skyplink " SKYPLINK_VERSION "\n");
}

} // namespace
