#pragma once

#include "game/app/FriendScores.h"

#include <string>
#include <vector>

// The texts of the score markers placed in the sky on the way up: one marker per group of equal
// scores in the friends' list, naming up to three of them.
struct ScoreMarker {
    int score = 0;
    std::string text;
    // Names after the first (0 to 2); each moves the label 100 points further left.
    int appendedNames = 0;
    // The player's own entry is in the group.
    bool ownScore = false;
};

// How a marker names an entry: the player's own as `yourBest` with its first letter in capitals,
// anyone else by first name and the initial of the name after the first space ("Ada Lovelace"
// becomes "Ada L.").
std::string getMarkerName(const FriendScore& entry, const std::string& playerFbId, const std::string& yourBest);
// The name cut after the whole character that follows its first space, with "." appended; a name
// without a space is kept as it is, one ending in its first space loses the space.
std::string shortenName(const std::string& name);
// The best-first friends' list walked a group of equal scores at a time. Two names read
// "A & B", three "A, B, & C"; a fourth and later ones are counted but not named.
std::vector<ScoreMarker> groupScoreMarkers(const std::vector<FriendScore>& scores, const std::string& playerFbId,
                                           const std::string& yourBest);
