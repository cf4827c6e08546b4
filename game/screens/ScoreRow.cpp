#include "game/screens/ScoreRow.h"

#include "game/screens/DialogParts.h"
#include "game/ui/KvoLabel.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Node.h"

namespace {

constexpr float TEXT_SIZE = 27.0f;
constexpr float NAME_LEFT = 69.0f;
constexpr float SCORE_RIGHT = 548.0f;
// The least room between the end of a name and the start of its score.
constexpr float NAME_SCORE_GAP = 20.0f;
constexpr const char* CUT_MARK = "...";

// Shortens the label's text until it fits the width, by whole characters, keeping the rank.
void fitWidth(KvoLabel& label, const std::string& rank, const std::string& name, float width)
{
    if (label.getContentSize().width <= width) return;
    // The longest cut that fits, found by halving: each try draws the text once.
    std::size_t fits = 0;
    std::size_t tooLong = name.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        label.setString(rank + name.substr(0, engine::utf8::wholeCharactersIn(name, middle)) + CUT_MARK);
        if (label.getContentSize().width <= width) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    label.setString(rank + name.substr(0, engine::utf8::wholeCharactersIn(name, fits)) + CUT_MARK);
}

} // namespace

std::string toRowName(const std::string& name)
{
    std::string shown = name;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') {
            c = static_cast<char>(byte - 'A' + 'a');
        } else if (byte < 0x20 || byte == 0x7F) {
            c = ' ';
        }
    }
    return shown;
}

void addScoreRow(engine::Node& panel, int rank, const std::string& name, int score, float y)
{
    KvoLabel* const scoreText =
        addText(panel, std::to_string(score), TEXT_SIZE, engine::Color3B::black(), {SCORE_RIGHT, y}, {1.0f, 0.5f});
    const float nameRoom = SCORE_RIGHT - NAME_LEFT - NAME_SCORE_GAP - (scoreText ? scoreText->getContentSize().width : 0.0f);
    const std::string rankText = std::to_string(rank) + ".  ";
    const std::string shownName = toRowName(name);
    KvoLabel* const nameText =
        addText(panel, rankText + shownName, TEXT_SIZE, engine::Color3B::black(), {NAME_LEFT, y}, {0.0f, 0.5f});
    if (nameText != nullptr) fitWidth(*nameText, rankText, shownName, nameRoom);
}
