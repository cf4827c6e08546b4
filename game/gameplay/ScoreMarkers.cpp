#include "game/gameplay/ScoreMarkers.h"

#include <cctype>
#include <utility>

namespace {

// The first name of a group and the two appended after it.
constexpr std::size_t MOST_NAMES = 3;

// Bytes of the UTF-8 character that starts at `at`. A broken sequence counts one byte at a time,
// so a cut never lands inside a well-formed character.
std::size_t characterLength(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
    }
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0u) != 0x80u) return 1;
    }
    return length;
}

std::string capitalised(std::string text)
{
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
    return name.substr(0, initial + characterLength(name, initial)) + ".";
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
