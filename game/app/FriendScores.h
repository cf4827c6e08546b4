#pragma once

#include <string>
#include <vector>

// The friends' best scores as the host last reported them, the player's own entry included, best
// first. They are kept only in FRIENDS_SCORES_FILE in the writable directory, an XML property
// list: {"scores": [{"score": int, "name": string, "fbId": string}, ...]}.
struct FriendScore {
    int score = 0;
    std::string name;
    std::string fbId;

    bool operator==(const FriendScore& other) const
    {
        return score == other.score && name == other.name && fbId == other.fbId;
    }
};

constexpr const char* FRIENDS_SCORES_FILE = "scores.plist";

std::string getFriendsScoresPath();
bool isFriendsScoresFileExist();
// The saved list in file order. The file is outside input: a missing or broken file reads as an
// empty list, an entry that is not a dictionary is skipped, a missing member reads as 0 or "".
std::vector<FriendScore> readFriendsScores();
// Replaces the file as a whole (a crash leaves the old or the new list); false when it failed.
bool writeFriendsScores(const std::vector<FriendScore>& scores);

// Whether an entry is the player's own. An empty id belongs to nobody: a player who never logged
// in has none, and an entry whose id is missing must not pass for theirs.
bool isPlayersEntry(const FriendScore& entry, const std::string& playerFbId);
