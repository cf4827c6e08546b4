#pragma once

#include <string>

namespace engine {
class Node;
}

// One line of a leaderboard panel: "1.  name" starting at the left margin and the score ending at
// the right margin, both black, at the height y of the panel. A name too long for the room left
// beside the score is cut after a whole character and ends in "...".
void addScoreRow(engine::Node& panel, int rank, const std::string& name, int score, float y);

// Names are shown in lower case: ASCII capitals become small letters, every other byte (the
// letters of other scripts in UTF-8 included) stays as it is. Control characters, a line break
// among them, become spaces, so a name is always one line.
std::string toRowName(const std::string& name);
