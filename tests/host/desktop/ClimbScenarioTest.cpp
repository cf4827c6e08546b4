#include "ClimbAutopilot.h"

#include "engine/render/Image.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Runs differ by their seed; the player does not win every one, so a few are tried, each as a
// fresh start of the game in a process of its own.
constexpr unsigned int SEEDS[] = {19, 21, 17, 5};
// About four minutes of play at most.
constexpr long long MAX_FRAMES = 15000;
// Where the scripted run, its host log and its screenshots are left for whoever wants to look.
const std::filesystem::path RUN_FOLDER = std::filesystem::path(SKYPLINK_BINARY_DIR) / "tests/host/desktop/climb-run";

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long countLines(const std::string& text, const std::string& line)
{
    std::istringstream lines(text);
    long count = 0;
    for (std::string each; std::getline(lines, each);) count += each == line;
    return count;
}

// What a run of the player came to, kept in a file between the processes.
struct Attempt {
    bool climbed = false;
    long long frames = 0;
    long long firstSky = 0;
    long long laterSky = 0;
    int score = 0;
    std::string script;
};

// One run of the player from a fresh start of the game, in a child process; its host log goes
// to `hostLog`.
Attempt playInChild(const testsupport::TempDirectory& directory, unsigned int seed, const std::string& hostLog)
{
    const std::string name = "attempt-" + std::to_string(seed);
    const pid_t child = fork();
    if (child == 0) {
        std::filesystem::create_directories(directory.file(name + "-data"));
        ClimbAutopilot pilot(directory.file(name + "-data"), hostLog, seed);
        const ClimbAutopilot::Result run = pilot.play(MAX_FRAMES);
        const bool climbed = run.transitionPassed && run.powerUpTaken && run.fell && run.atmospheres.size() >= 2;
        std::ofstream(directory.file(name + ".txt"))
            << climbed << ' ' << run.frames << ' ' << (run.playingFrom + (climbed ? run.atmospheres[0].first : 0)) / 2 << ' '
            << (climbed ? run.atmospheres[1].first + 120 : 0) << ' ' << run.score << '\n';
        std::ofstream(directory.file(name + "-script.txt")) << run.script;
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Attempt attempt;
    std::istringstream(readText(directory.file(name + ".txt"))) >> attempt.climbed >> attempt.frames >> attempt.firstSky >>
        attempt.laterSky >> attempt.score;
    attempt.script = readText(directory.file(name + "-script.txt"));
    return attempt;
}

// The script with more events, each kept in its place among the frames.
std::string withLines(const std::string& script, const std::vector<std::pair<long long, std::string>>& added)
{
    std::vector<std::pair<long long, std::string>> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines.emplace_back(std::stoll(line), line);
    for (const auto& [frame, event] : added) lines.emplace_back(frame, std::to_string(frame) + " " + event);
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& line : lines) out += line.second + "\n";
    return out;
}

// The sky's colour halfway up the left edge of a screenshot, where the play rarely draws.
std::optional<engine::Color4B> skyColour(const std::filesystem::path& file)
{
    const std::optional<engine::Image> shot = engine::Image::decodeFile(file.string());
    if (!shot.has_value()) return std::nullopt;
    return shot->getPixel(4, shot->height / 2);
}

} // namespace

// A player plays a run, climbing with the tilt through the four levels a run starts with into the
// fifth, taking a power-up on the way, and then lets the bot fall. The desktop program replays
// what it did from a script and must play the very same run.
TEST(ClimbScenarioTest, AScriptedRunClimbsIntoTheNextLevelTakesAPowerUpAndFalls)
{
    testsupport::TempDirectory directory;
    Attempt run;
    unsigned int seed = 0;
    std::string tried;
    for (const unsigned int candidate : SEEDS) {
        run = playInChild(directory, candidate, directory.file("pilot-host.log"));
        seed = candidate;
        if (run.climbed) break;
        tried += " seed " + std::to_string(candidate) + ": score " + std::to_string(run.score) + ";";
        std::filesystem::remove(directory.file("pilot-host.log"));
    }
    ASSERT_TRUE(run.climbed) << "no run got through:" << tried;

    // Two moments of the climb under different skies.
    std::filesystem::remove_all(RUN_FOLDER);
    std::filesystem::create_directories(RUN_FOLDER);
    std::ofstream(RUN_FOLDER / "climb-script.txt")
        << withLines(run.script, {{run.firstSky, "screenshot " + (RUN_FOLDER / "climb-first-sky.png").string()},
                                  {run.laterSky, "screenshot " + (RUN_FOLDER / "climb-later-sky.png").string()}});

    const std::string command = "cd '" + directory.path() + "' && '" + std::string(SKYPLINK_BINARY_DIR) +
                                "/host/desktop/skyplink' --headless --seed " + std::to_string(seed) +
                                " --data-dir data --host-log '" + (RUN_FOLDER / "host.log").string() + "' --script '" +
                                (RUN_FOLDER / "climb-script.txt").string() + "' --frames " + std::to_string(run.frames) +
                                " >/dev/null 2>stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << directory.read("stderr.txt");

    const std::string programLog = readText(RUN_FOLDER / "host.log");
    EXPECT_EQ(programLog, directory.read("pilot-host.log"));
    for (const char* event : {"trackEvent Score 100 Reached", "trackEvent Score 200 Reached", "trackEvent Score 300 Reached"}) {
        EXPECT_EQ(countLines(programLog, event), 1) << event;
    }
    const std::optional<engine::Color4B> first = skyColour(RUN_FOLDER / "climb-first-sky.png");
    const std::optional<engine::Color4B> later = skyColour(RUN_FOLDER / "climb-later-sky.png");
    ASSERT_TRUE(first.has_value() && later.has_value());
    EXPECT_NE(*first, *later);
}
