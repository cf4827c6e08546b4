#pragma once

#include <string>
#include <vector>

namespace desktop {

// The whole program: reads the command line and the script, starts the game in a window or
// headless, runs it and shuts it down. Returns the exit code: 0 when it ran, 1 when the game could
// not start (no asset folder, no usable data folder, no display) or a screenshot could not be
// saved, 2 for a faulty command line or script (nothing has run then), 128 + the signal when
// SIGINT or SIGTERM ended it. Messages go to the error output, and to a dialog too in a window.
int runProgram(const std::vector<std::string>& arguments);

} // namespace desktop
