/*
 * Turns the command line into Options, or into an error text for the player. Plain switches are
 * matched first; anything else is looked up by name in a table whose readers check the value and
 * store it. Parsing stops at the first bad argument, while options that depend on --autopilot are
 * checked once all have been read. On an error the options read so far stay in the result, so
 * callers must look at `error` first.
 */
#include "host/desktop/Options.h"

#include "host/desktop/TextParsing.h"

#include <climits>
#include <map>

namespace desktop {

namespace {

// Keeps each side well within int, to which parseFrameSize narrows it.
constexpr long long maxFrameSide = 16384;
// More than 32 bits can hold, so counts stay long long throughout.
constexpr long long maxCount = 1000000000000;

bool parseFrameSize(const std::string& text, Options& options)
{
    // Splits at the first x: "540x960" gives "540" and "960". Any further x stays in the height's
    // text for parseCount to judge.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const std::optional<long long> width = parseCount(text.substr(0, x), maxFrameSide);
    const std::optional<long long> height = parseCount(text.substr(x + 1), maxFrameSide);
    // Both sides are judged before either is stored, so a refused size leaves the earlier width
    // and height in place.
    if (!width || !height || *width == 0 || *height == 0) return false;
    options.frameWidth = static_cast<int>(*width);
    options.frameHeight = static_cast<int>(*height);
    return true;
}

// Counts of frames or runs: 1 or more.
template <std::optional<long long> Options::*member>
bool readPositiveCount(const std::string& text, Options& options)
{
    // The member is a template argument, so each option gets a plain function of its own that fits
    // the table's function pointer.
    const std::optional<long long> count = parseCount(text, maxCount);
    if (!count || *count == 0) return false;
    options.*member = *count;
    return true;
}

bool readSeed(const std::string& text, Options& options)
{
    // Zero is a valid seed here, unlike a count. The bound makes the cast below lossless.
    const std::optional<long long> seed = parseCount(text, UINT_MAX);
    if (!seed) return false;
    options.seed = static_cast<unsigned int>(*seed);
    return true;
}

// Options whose value is a path: any text but the empty one.
template <std::string Options::*member>
bool readPath(const std::string& text, Options& options)
{
    // Stored even when empty; the false returned then makes parseOptions stop with an error.
    options.*member = text;
    return !text.empty();
}

// An option that takes a value: stores it and says whether it was acceptable.
struct ValueOption {
    // False means the value was refused, and parseOptions then builds its message from `expected`,
    // which has to read well after "needs".
    bool (*read)(const std::string& text, Options& options);
    const char* expected;
};

// Built on the first call and kept, so find() and end() in parseOptions refer to the same map. A
// new option with a value needs a row here and its own lines in usageText, which is not generated
// from the table.
const std::map<std::string, ValueOption>& valueOptions()
{
    static const std::map<std::string, ValueOption> table{
        {"--frame", {parseFrameSize, "a size in pixels, WIDTHxHEIGHT, such as 540x960"}},
        {"--frames", {readPositiveCount<&Options::frames>, "a number of frames, 1 or more"}},
        {"--runs", {readPositiveCount<&Options::runs>, "a number of runs, 1 or more"}},
        {"--seed", {readSeed, "a whole number from 0 to 4294967295"}},
        {"--screenshot", {readPath<&Options::screenshot>, "a file name"}},
        {"--assets", {readPath<&Options::assets>, "a directory"}},
        {"--data-dir", {readPath<&Options::dataDir>, "a directory"}},
        {"--script", {readPath<&Options::script>, "a file name"}},
        {"--host-log", {readPath<&Options::hostLog>, "a file name"}},
        {"--report", {readPath<&Options::report>, "a file name"}},
        {"--field-dump", {readPath<&Options::fieldDump>, "a file name"}},
        {"--language", {readPath<&Options::language>, "a language code such as de"}},
    };
    return table;
}

} // namespace

OptionsResult parseOptions(const std::vector<std::string>& arguments)
{
    OptionsResult result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The switches are compared with the whole argument, so "--headless=1" does not match and
        // ends up as an unknown option. Help and version only set a flag; the arguments after them
        // are still read and can still fail.
        if (argument == "--help" || argument == "-h") {
            result.options.help = true;
            continue;
        }
        if (argument == "--version") {
            result.options.version = true;
            continue;
        }
        if (argument == "--headless") {
            result.options.headless = true;
            continue;
        }
        if (argument == "--autopilot") {
            result.options.autopilot = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        // Without '=' the position is npos and substr takes the whole argument. "--frames=5" gives
        // the name "--frames".
        const std::string name = argument.substr(0, equals);
        const auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            result.error = "unknown option '" + argument + "'";
            return result;
        }
        // A value that starts like an option is the next option, left out by mistake; such a
        // value can still be given as --name=value.
        std::string value;
        if (equals != std::string::npos) {
            // Only the first '=' separates, so a value may contain more of them.
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && arguments[i + 1].compare(0, 2, "--") != 0) {
            // Moves the index past the value, so the loop does not read it as an option. Only two
            // dashes mark an option here: a value such as "-5" is taken and left to the reader to
            // judge.
            value = arguments[++i];
        } else {
            result.error = name + " needs " + option->second.expected;
            return result;
        }
        // An empty value gets this far too, as in "--script=", and readPath refuses it.
        if (!option->second.read(value, result.options)) {
            result.error = name + " needs " + option->second.expected + ", not '" + value + "'";
            return result;
        }
    }
    // Checked after the loop so that order does not matter: "--runs 3 --autopilot" is as good as
    // the reverse. When several of these fail, the last message replaces the others.
    if (result.options.runs && !result.options.autopilot) result.error = "--runs needs --autopilot";
    if (!result.options.report.empty() && !result.options.autopilot) result.error = "--report needs --autopilot";
    if (!result.options.fieldDump.empty() && !result.options.autopilot) result.error = "--field-dump needs --autopilot";
    return result;
}

std::string usageText()
{
    // The default size is written out here as well as in Options, so the two must be changed
    // together.
    return "Usage: skyplink [options]\n"
           "\n"
           "  --frame WxH        the frame in pixels (default 540x960); decides the screen type\n"
           "  --headless         run without a window on a fixed clock of 1/60 s a frame\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  save the last frame as a PNG picture\n"
           "  --assets DIR       asset root (default: the built or installed assets of the program)\n"
           "  --data-dir DIR     writable directory for settings and scores\n"
           "                     (default: the user data folder of the game)\n"
           "  --seed N           seed the random numbers, so a run repeats exactly\n"
           "  --language CODE    speak this language for this run (en, de, es, fr, it, pt, nl,\n"
           "                     pl, tr, ru, uk); without it the system's languages decide\n"
           "  --script FILE      feed scripted input, one event a line: FRAME EVENT ARGUMENTS\n"
           "  --host-log FILE    append every call the game makes to the host to FILE\n"
           "  --autopilot        the game plays itself: play, launch, steer, play again\n"
           "  --runs N           with --autopilot, end the program after N runs\n"
           "  --report FILE      with --autopilot, append a line for each run to FILE: its score,\n"
           "                     levels passed, power-ups taken and how it ended\n"
           "  --field-dump FILE  with --autopilot, append a line of JSON for each run to FILE: the\n"
           "                     platforms, enemies and bot in view when it gave up or was lost\n"
           "  --version          show the version of the game\n"
           "  --help             show this text\n"
           "\n"
           "Script events (frames count from 0, points are design points, origin bottom left):\n"
           "  tap X Y, press X Y, move X Y, release X Y   touches (a tap lifts a frame later)\n"
           "  tilt AX                                     accelerometer x, held until changed\n"
           "  back                                        the back key, pressed and released\n"
           "  background, foreground                      the application leaves or returns\n"
           "  screenshot FILE                             save that frame as a PNG picture\n"
           "  host giveCoins TYPE AMOUNT                  the host's answers: orbs given,\n"
           "  host userInfo ID NAME                       the social-network profile,\n"
           "  host friendsScore JSON                      friends' scores (JSON without spaces)\n"
           "Blank lines and lines starting with # are ignored.\n"
           "\n"
           "Keys in the window: left and right arrows or A and D tilt, Return or Space presses the\n"
           "main button, P pauses and resumes, Escape or Backspace is back, F11 or Alt+Return is\n"
           "fullscreen. The mouse touches.\n";
}

} // namespace desktop
