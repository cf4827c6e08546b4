#include "game/app/FriendScores.h"
#include "game/app/KvoGame.h"
#include "host/desktop/DesktopHostServices.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/SettingsStore.h"

#include "tests/support/FreshInstall.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct PlayedRun {
    int score = 0;
    int earnedOrbs = 0;
    int levelsPassed = 0;
};

// The desktop program played by its autopilot, headless, its data in the install's directory.
class AutopilotScenarioTest : public testing::Test {
protected:
    static std::string command(const testsupport::TempDirectory& directory, const std::string& arguments)
    {
        return "cd '" + directory.path() + "' && exec '" + std::string(SKYPLINK_BINARY_DIR) +
               "/host/desktop/skyplink' --headless --data-dir . " + arguments + " >out.txt 2>err.txt";
    }
    std::string command(const std::string& arguments) const { return command(install.dataDirectory(), arguments); }

    int play(const std::string& arguments) const
    {
        const int status = std::system(command(arguments).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The runs the autopilot reported, in order.
    std::vector<PlayedRun> runs() const
    {
        std::istringstream out(install.dataDirectory().read("out.txt"));
        std::vector<PlayedRun> reported;
        for (std::string line; std::getline(out, line);) {
            PlayedRun run;
            long long number = 0;
            if (std::sscanf(line.c_str(), "run %lld: score %d, orbs earned %d, levels passed %d", &number, &run.score,
                            &run.earnedOrbs, &run.levelsPassed) == 4) {
                reported.push_back(run);
            }
        }
        return reported;
    }

    std::string errors() const { return install.dataDirectory().read("err.txt"); }

    testsupport::FreshInstall install;
};

// Runs differ by their seed and the autopilot does not pass a level in every one: a few are tried.
constexpr int CLIMBING_SEEDS[] = {3, 24, 4};

TEST_F(AutopilotScenarioTest, ClimbsPastALevelTransitionBeforeItFalls)
{
    std::vector<PlayedRun> played;
    std::string tried;
    for (const int seed : CLIMBING_SEEDS) {
        std::filesystem::remove(install.dataDirectory().file("report.txt"));
        ASSERT_EQ(play("--seed " + std::to_string(seed) + " --autopilot --runs 1 --frames 40000 --report report.txt"), 0)
            << errors();
        played = runs();
        ASSERT_EQ(played.size(), 1u) << install.dataDirectory().read("out.txt");
        if (played[0].levelsPassed >= 1) break;
        tried += " seed " + std::to_string(seed) + ": score " + std::to_string(played[0].score) + ";";
    }
    ASSERT_GE(played[0].levelsPassed, 1) << "no run passed a level:" << tried;
    // Past the first transition the score has climbed levels 1 to 4.
    EXPECT_GT(played[0].score, 300);
    EXPECT_GT(played[0].earnedOrbs, 0);

    // The report tells the same run, with what it took and how it ended.
    const std::string report = install.dataDirectory().read("report.txt");
    int score = 0;
    int levels = 0;
    int powerUps = -1;
    int orbs = 0;
    char end[16] = {};
    ASSERT_EQ(std::sscanf(report.c_str(), "run 1: score %d, levels passed %d, power-ups %d, orbs earned %d, end: %15[a-z ]",
                          &score, &levels, &powerUps, &orbs, end), 5) << report;
    EXPECT_EQ(score, played[0].score);
    EXPECT_EQ(levels, played[0].levelsPassed);
    EXPECT_EQ(orbs, played[0].earnedOrbs);
    EXPECT_GE(powerUps, 0);
    EXPECT_TRUE(std::string(end) == "fell" || std::string(end) == "spikes" || std::string(end) == "enemy" ||
                std::string(end) == "gave up") << end;
}

// A run with this seed climbs past the sixth level (seven levels passed, in the release and the
// sanitizer builds alike); drawing is skipped headless without pictures, so its some 33000 frames
// stay affordable.
constexpr int LONG_RUN_SEED = 19;

TEST_F(AutopilotScenarioTest, AWholeRunClimbsPastTheSixthLevel)
{
    ASSERT_EQ(play("--seed " + std::to_string(LONG_RUN_SEED) + " --autopilot --runs 1 --frames 40000"), 0) << errors();
    const std::vector<PlayedRun> played = runs();
    ASSERT_EQ(played.size(), 1u) << install.dataDirectory().read("out.txt");
    EXPECT_GE(played[0].levelsPassed, 6) << "score " << played[0].score;
}

TEST_F(AutopilotScenarioTest, TheSameSeedPlaysTheSameRun)
{
    // Each time on a fresh install: the host log tells every step of the way, the report its end.
    std::string first;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const testsupport::TempDirectory fresh;
        const std::string line = command(fresh, "--seed 2 --autopilot --runs 1 --frames 40000 --host-log host.log");
        ASSERT_EQ(std::system(line.c_str()), 0) << fresh.read("err.txt");
        const std::string played = fresh.read("out.txt") + fresh.read("host.log");
        ASSERT_NE(played.find("run 1: score"), std::string::npos) << played;
        if (attempt == 0) first = played;
        EXPECT_EQ(played, first);
    }
}

TEST_F(AutopilotScenarioTest, TenRunsInARowLeaveAConsistentStore)
{
    // The first start pays the daily bonus of a fresh install; later starts that day pay nothing.
    install.dataDirectory().write("claim.txt", "60 back\n");
    ASSERT_EQ(play("--frames 300 --script claim.txt"), 0) << errors();
    install.restart();
    const int orbsBefore = install.game().getOrbs();
    EXPECT_EQ(orbsBefore, 50);

    ASSERT_EQ(play("--seed 55 --autopilot --runs 10 --frames 200000"), 0) << errors();
    const std::vector<PlayedRun> played = runs();
    ASSERT_EQ(played.size(), 10u) << install.dataDirectory().read("out.txt");

    install.restart();
    KvoGame& game = install.game();
    const int earned = std::accumulate(played.begin(), played.end(), 0,
                                       [](int sum, const PlayedRun& run) { return sum + run.earnedOrbs; });
    EXPECT_EQ(game.getOrbs(), orbsBefore + earned);
    std::vector<int> best;
    for (const PlayedRun& run : played) {
        if (run.score > 0) best.push_back(run.score);
    }
    std::sort(best.begin(), best.end(), std::greater<>());
    EXPECT_EQ(game.getHighScoreList(), best);
    EXPECT_EQ(game.getHighScore(), best.front());
    EXPECT_EQ(game.getTotalgameOver(), 10);
}

// Every file the program keeps in its writable directory still reads as a property list.
void expectReadableFiles(const std::string& directory)
{
    for (const char* file :
         {engine::SettingsStore::FILE_NAME, FRIENDS_SCORES_FILE, desktop::DesktopHostServices::STATE_FILE}) {
        std::string text;
        if (!engine::FileUtils::readFile(directory + "/" + file, text)) continue;
        const std::optional<engine::Value> root = engine::PropertyList::parse(text);
        EXPECT_TRUE(root.has_value() && root->getType() == engine::Value::Type::MAP) << file << ":\n" << text;
    }
}

TEST_F(AutopilotScenarioTest, KilledAtAnyMomentItStartsAgainFromReadableFiles)
{
    std::mt19937 random(13);
    std::uniform_int_distribution<int> milliseconds(1500, 9000);
    for (int kill = 0; kill < 5; ++kill) {
        SCOPED_TRACE(kill);
        // Built before the fork: the child only replaces itself with the program.
        const std::string line = command("--seed " + std::to_string(kill) + " --autopilot");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << errors();
        expectReadableFiles(install.dataDirectory().path());
    }
    // After the last kill the game starts and plays a run on what was left.
    ASSERT_EQ(play("--seed 5 --autopilot --runs 1 --frames 40000"), 0) << errors();
    EXPECT_EQ(runs().size(), 1u);
    expectReadableFiles(install.dataDirectory().path());
    install.restart();
    EXPECT_GE(install.game().getTotalgameOver(), 1);
}

} // namespace
