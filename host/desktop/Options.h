#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the command line asks of the program.
struct Options {
    int frameWidth = 540;
    int frameHeight = 960;
    bool headless = false;
    // Frames to run before stopping; none means until the window closes or the game ends.
    std::optional<long long> frames;
    std::string screenshot;
    // Empty: the defaults the program works out (the built assets beside it, the user data folder).
    std::string assets;
    std::string dataDir;
    std::optional<unsigned int> seed;
    // The language of this run's texts ("de"), above the stored and the system's; empty for none.
    std::string language;
    std::string script;
    // Every call the game makes to the host is appended here, one a line; empty for none.
    std::string hostLog;
    // The game plays itself: from the home screen through runs and the game-over overlay.
    bool autopilot = false;
    // Runs the autopilot plays before the program ends; none means until stopped.
    std::optional<long long> runs;
    // With the autopilot: a file that gets a line for each finished run.
    std::string report;
    // With the autopilot: a file that gets, for each finished run, what it saw when the run was decided.
    std::string fieldDump;
    bool help = false;
    bool version = false;
};

struct OptionsResult {
    Options options;
    // Empty when the command line is fine.
    std::string error;
};

// Reads the arguments after the program name. Values follow their option as the next argument or
// after '=' ("--frames 5", "--frames=5").
OptionsResult parseOptions(const std::vector<std::string>& arguments);

// The --help text.
std::string usageText();

} // namespace desktop
