/*
 * Turns the text of a script into a list of events in frame order, or into the first fault and its
 * line. parseScript cuts the text into lines, readLine takes the frame number and looks the event
 * up in a table, and readArguments checks the words that the table says must follow. Faults travel
 * up as plain text, with an empty string for success. Nothing is carried out here, so a script is
 * either accepted whole or yields no events.
 */
#include "host/desktop/Script.h"

#include "host/desktop/TextParsing.h"

#include <map>
#include <optional>

namespace desktop {

namespace {

using Type = ScriptEvent::Type;

// The largest frame number accepted; it does not fit in 32 bits, hence the long long.
constexpr long long maxFrame = 1000000000000;
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The shape of what follows an event's name. Events with the same shape share one check, as the
// four touch events do with POINT.
enum class Arguments { NONE, POINT, TILT, FILE, HOST };

struct EventKind {
    Type type;
    Arguments arguments;
};

// Built at the first call and kept. A new event needs a row here, a value in ScriptEvent::Type and
// a case in ScriptPlayer::deliver.
const std::map<std::string, EventKind>& eventKinds()
{
    static const std::map<std::string, EventKind> kinds{
        {"tap", {Type::TAP, Arguments::POINT}},
        {"press", {Type::PRESS, Arguments::POINT}},
        {"move", {Type::MOVE, Arguments::POINT}},
        {"release", {Type::RELEASE, Arguments::POINT}},
        {"tilt", {Type::TILT, Arguments::TILT}},
        {"back", {Type::BACK, Arguments::NONE}},
        {"background", {Type::BACKGROUND, Arguments::NONE}},
        {"foreground", {Type::FOREGROUND, Arguments::NONE}},
        {"screenshot", {Type::SCREENSHOT, Arguments::FILE}},
        {"host", {Type::HOST, Arguments::HOST}},
    };
    return kinds;
}

// Gives "1 argument", but "0 arguments" and "2 arguments".
std::string plural(std::size_t count, const char* word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Fills in the event's arguments from `words` (the words after the event's name); returns the
// fault, or "" when they are right.
std::string readArguments(const std::string& eventName, Arguments kind, const std::vector<std::string>& words,
                          const HostCommands& hostCommands, ScriptEvent& event)
{
    // Each case returns by itself; the return after the switch answers only for a value outside
    // the enum. An event may be partly filled when a fault is returned, but parseScript then drops
    // it.
    switch (kind) {
    case Arguments::NONE:
        if (!words.empty()) return "'" + eventName + "' takes no arguments";
        return "";
    case Arguments::POINT: {
        if (words.size() != 2) return "'" + eventName + "' needs X and Y in design points";
        const std::optional<float> x = parseNumber(words[0]);
        const std::optional<float> y = parseNumber(words[1]);
        if (!x || !y) return "'" + eventName + "' needs X and Y as numbers, not '" + words[0] + " " + words[1] + "'";
        event.x = *x;
        event.y = *y;
        return "";
    }
    case Arguments::TILT: {
        if (words.size() != 1) return "'tilt' needs one number, the accelerometer's x";
        const std::optional<float> tilt = parseNumber(words[0]);
        if (!tilt) return "'tilt' needs a number, not '" + words[0] + "'";
        event.tilt = *tilt;
        return "";
    }
    case Arguments::FILE:
        if (words.size() != 1) return "'" + eventName + "' needs one file name";
        event.name = words[0];
        return "";
    case Arguments::HOST: {
        if (words.empty()) return "'host' needs the name of a host callback";
        event.name = words[0];
        // The name is checked first, so the questions about its arguments are asked only of a
        // registered callback.
        if (!hostCommands.has(event.name)) return "unknown host callback '" + event.name + "'";
        // The first word is the callback's name, the rest are its arguments. With two given to a
        // callback that expects one, the message says it takes 1 argument, not 2.
        event.arguments.assign(words.begin() + 1, words.end());
        const std::size_t expected = hostCommands.argumentCount(event.name);
        if (event.arguments.size() != expected) {
            return "host callback '" + event.name + "' takes " + plural(expected, "argument") + ", not " +
                   std::to_string(event.arguments.size());
        }
        // Asked only once the number of arguments is right; the text returned is completed with
        // the callback's name.
        const std::string fault = hostCommands.argumentFault(event.name, event.arguments);
        if (!fault.empty()) return "host callback '" + event.name + "' " + fault;
        return "";
    }
    }
    return "unreadable event";
}

// The fault of one line, or "" when it is an event (filled in) or nothing to do (skipped).
std::string readLine(const std::string& line, const HostCommands& hostCommands, ScriptEvent& event, bool& skipped)
{
    const std::vector<std::string> words = splitWords(line);
    // The empty test must come first, since words[0] does not exist on a blank line. Only a '#' at
    // the start of the first word marks a comment: "10 back # now" is a fault, because 'back'
    // takes no arguments.
    skipped = words.empty() || words[0][0] == '#';
    if (skipped) return "";
    const std::optional<long long> frame = parseCount(words[0], maxFrame);
    if (!frame) return "a line starts with its frame number, not '" + words[0] + "'";
    if (words.size() < 2) return "frame " + words[0] + " has no event";
    const auto kind = eventKinds().find(words[1]);
    if (kind == eventKinds().end()) return "unknown event '" + words[1] + "'";
    event.frame = *frame;
    event.type = kind->second.type;
    // For "120 tap 300 400" the frame is 120, the type TAP, and the words passed on are "300" and
    // "400".
    return readArguments(words[1], kind->second.arguments, {words.begin() + 2, words.end()}, hostCommands, event);
}

} // namespace

// Stops at the first fault and clears the events read so far, so a caller never gets half a
// script.
ScriptResult parseScript(const std::string& text, const HostCommands& hostCommands)
{
    ScriptResult result;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline: the rest of the text is then taken and `start` moves
        // to the end. A newline at the very end adds no extra line.
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        ++lineNumber;
        // Lines ending in CR LF leave a CR behind, which would otherwise stay on the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Editors may start a UTF-8 file with a byte-order mark.
        if (lineNumber == 1 && line.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0) line.erase(0, BYTE_ORDER_MARK.size());

        ScriptEvent event;
        event.line = lineNumber;
        bool skipped = false;
        std::string error = readLine(line, hostCommands, event, skipped);
        // Equal frames are fine and keep their written order; 5 after 10 is a fault. ScriptPlayer
        // walks the list once from front to back and relies on this order. Skipped lines are left
        // out, as their frame was never set.
        if (error.empty() && !skipped && !result.events.empty() && event.frame < result.events.back().frame) {
            error = "frame " + std::to_string(event.frame) + " comes after frame " +
                    std::to_string(result.events.back().frame);
        }
        if (!error.empty()) {
            result.events.clear();
            result.error = error;
            result.errorLine = lineNumber;
            return result;
        }
        if (!skipped) result.events.push_back(std::move(event));
    }
    return result;
}

} // namespace desktop
