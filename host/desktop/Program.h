#pragma once

#include <string>
#include <vector>

namespace desktop {

// The whole program: reads the command line and the script, starts the game in a window or
// headless, runs it and shuts it down. Returns the exit code: 0 when it ran, 1 when the game could
// not start or a screenshot could not be saved, 2 for a faulty command line or script (nothing has
// run then). Messages go to the error output.
int runProgram(const std::vector<std::string>& arguments);

} // namespace desktop
