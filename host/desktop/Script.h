#pragma once

#include "host/desktop/HostCommands.h"

#include <string>
#include <vector>

namespace desktop {

// One line of an input script: at the start of frame `frame` (0 is the first), do this.
struct ScriptEvent {
    enum class Type { TAP, PRESS, MOVE, RELEASE, TILT, BACK, BACKGROUND, FOREGROUND, SCREENSHOT, HOST };

    long long frame = 0;
    Type type = Type::TAP;
    // Touches: design points, origin bottom left.
    float x = 0.0f;
    float y = 0.0f;
    // Tilt: the accelerometer's x in g.
    float tilt = 0.0f;
    // Screenshot: the PNG file. Host: the callback's name.
    std::string name;
    std::vector<std::string> arguments;
    // Where it was written, for messages.
    int line = 0;
};

struct ScriptResult {
    std::vector<ScriptEvent> events;
    // Empty when every line is fine; otherwise the first fault and its line.
    std::string error;
    int errorLine = 0;
};

// Reads a whole script. Blank lines and lines starting with '#' are skipped; frames must not go
// back. Host callbacks must be registered in `hostCommands` with the number of arguments given.
ScriptResult parseScript(const std::string& text, const HostCommands& hostCommands);

} // namespace desktop
