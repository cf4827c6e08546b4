#pragma once

#include <functional>

namespace engine {

// Runs `work` with one of the process's standard streams (STDOUT_FILENO, STDERR_FILENO) sent
// nowhere: for calls into system libraries that print what the game has its own words for. When
// the stream cannot be redirected, `work` runs with it as it is.
void runWithStreamSilenced(int stream, const std::function<void()>& work);

} // namespace engine
