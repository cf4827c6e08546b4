#pragma once

#include "host/desktop/PlayField.h"

#include <string>

namespace desktop {

// One line of JSON telling what the autopilot saw when a run was decided: the rules of motion, the
// screen, the bot with its speed, and every platform (type, box, bounce speed, sideways speed) and
// enemy (box and speed) in view. tools/field_verdict.py reads these lines.
std::string describeField(long long run, const char* end, const PlayField& field);

// Appends that line to `file`; false when it cannot be written.
bool appendFieldDump(const std::string& file, long long run, const char* end, const PlayField& field);

} // namespace desktop
