/*
 * Turns a list of friend scores into marker texts in one forward pass. Each stretch of equal
 * scores becomes one marker, its names worded by getMarkerName, which passes everyone but the
 * player on to shortenName. Only neighbours are compared, so equal scores that are not side by
 * side give separate markers.
 */
#include "game/gameplay/ScoreMarkers.h"

#include "engine/core/Utf8.h"

#include <cctype>
#include <utility>

namespace {

// The first name of a group and the two appended after it.
constexpr std::size_t MOST_NAMES = 3;

std::string capitalised(std::string text)
{
    // toupper needs a value in the unsigned char range, and a plain char can be negative for bytes
    // beyond ASCII.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

std::string shortenName(const std::string& name)
{
    const std::size_t space = name.find(' ');
    if (space == std::string::npos) return name;
    const std::size_t initial = space + 1;
    if (initial == name.size()) return name.substr(0, space);
    return name.substr(0, initial + engine::utf8::characterLength(name, initial)) + ".";
}

std::string getMarkerName(const FriendScore& entry, const std::string& playerFbId, const std::string& yourBest)
{
    return isPlayersEntry(entry, playerFbId) ? capitalised(yourBest) : shortenName(entry.name);
}

std::vector<ScoreMarker> groupScoreMarkers(const std::vector<FriendScore>& scores, const std::string& playerFbId,
                                           const std::string& yourBest)
{
    std::vector<ScoreMarker> markers;
    std::size_t i = 0;
    while (i < scores.size()) {
        ScoreMarker marker;
        marker.score = scores[i].score;
        std::vector<std::string> names;
        // The first entry matches its own score, so i advances and names gets at least one
        // element. Entries past the third are still consumed here and can still set ownScore.
        for (; i < scores.size() && scores[i].score == marker.score; ++i) {
            if (names.size() < MOST_NAMES) names.push_back(getMarkerName(scores[i], playerFbId, yourBest));
            if (isPlayersEntry(scores[i], playerFbId)) marker.ownScore = true;
        }
        // Joined here rather than by editing commas afterwards: a name may hold a comma itself.
        marker.text = names[0];
        if (names.size() == 2) marker.text += " & " + names[1];
        if (names.size() == 3) marker.text += ", " + names[1] + ", & " + names[2];
        marker.appendedNames = static_cast<int>(names.size()) - 1;
        markers.push_back(std::move(marker));
    }
    return markers;
}
