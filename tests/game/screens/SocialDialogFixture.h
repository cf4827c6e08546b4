#pragma once

#include "HomeLayerFixture.h"

#include "game/screens/Leaderboard.h"
#include "game/screens/Settings.h"
#include "game/ui/KvoLabel.h"

#include "engine/audio/AudioEngine.h"
#include "engine/widgets/PushButton.h"
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <string>
#include <vector>

// The leaderboard and settings dialogs opened from the home screen of a fresh install, as a
// player opens them: a tap on their button, then the pop-in.
class SocialDialogTest : public HomeLayerTest {
protected:
    // One line of a score panel as the player reads it.
    struct Row {
        std::string name;
        std::string score;
        float y;
    };

    template <typename Dialog>
    Dialog* openFromHome(HomeLayer::Tag button)
    {
        if (!home && showHome(SHOW_HOME) == nullptr) return nullptr;
        testsupport::tap(home->getChildByTag(button)->getPosition());
        testsupport::runSeconds(0.3);
        return dynamic_cast<Dialog*>(openDialog());
    }
    Leaderboard* openLeaderboard() { return openFromHome<Leaderboard>(HomeLayer::TAG_LEADERBOARD); }
    Settings* openSettings() { return openFromHome<Settings>(HomeLayer::TAG_SETTINGS); }

    // The world location of a point at fractions of a node's content.
    static engine::Vec2 worldAt(const engine::Node& node, const engine::Vec2& fraction = {0.5f, 0.5f})
    {
        const engine::Size& size = node.getContentSize();
        return node.convertToWorldSpace({fraction.x * size.width, fraction.y * size.height});
    }
    static void tapOn(const engine::Node& node) { testsupport::tap(worldAt(node)); }

    // The rows of a panel, top first: names start at x 69, scores end at x 548.
    static std::vector<Row> rowsOf(const engine::Node& panel)
    {
        std::vector<Row> rows;
        for (engine::Node* child : panel.getChildren()) {
            const auto* label = dynamic_cast<KvoLabel*>(child);
            if (label == nullptr || label->getPositionX() != 69.0f || label->getAnchorPoint().x != 0.0f) continue;
            Row row{label->getString(), "", label->getPositionY()};
            for (engine::Node* other : panel.getChildren()) {
                const auto* score = dynamic_cast<KvoLabel*>(other);
                if (score != nullptr && score->getPositionX() == 548.0f && score->getAnchorPoint().x == 1.0f &&
                    score->getPositionY() == row.y) {
                    row.score = score->getString();
                }
            }
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.y > b.y; });
        return rows;
    }

    // Whether a text is shown directly on the node.
    static bool showsText(const engine::Node& node, const std::string& text)
    {
        const auto& children = node.getChildren();
        return std::any_of(children.begin(), children.end(), [&text](engine::Node* child) {
            const auto* label = dynamic_cast<KvoLabel*>(child);
            return label != nullptr && label->getString() == text;
        });
    }

    // The starts of a sound at a volume.
    static long soundsStartedAt(const std::string& file, float volume)
    {
        const auto& log = engine::AudioEngine::getInstance().getEventLog();
        return std::count_if(log.begin(), log.end(), [&](const engine::AudioEvent& event) {
            return event.type == engine::AudioEvent::Type::STARTED && event.file == "sounds/" + file &&
                   event.volume == volume;
        });
    }

    // The id of the last start of a file, -1 when it never started.
    static int lastStartOf(const std::string& file)
    {
        const auto& log = engine::AudioEngine::getInstance().getEventLog();
        const auto found = std::find_if(log.rbegin(), log.rend(), [&file](const engine::AudioEvent& event) {
            return event.type == engine::AudioEvent::Type::STARTED && event.file == "sounds/" + file;
        });
        return found == log.rend() ? -1 : found->audioId;
    }

    std::string loc(const char* key) const { return game.getLocalizedString(key); }

    engine::Node* infoButton() const { return home->getChildByName("btn-info"); }
};
