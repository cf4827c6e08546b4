#pragma once

#include <string>

namespace engine {

// A shipped file that the game needs and that could not be loaded (missing, broken, unreadable):
// told through the message box, with the file's name, once a session, so a file asked for again
// and again is not told again and again.
constexpr const char* LOAD_FAILED_TITLE = "Game file not loaded";

void tellLoadFailure(const std::string& file);

} // namespace engine
