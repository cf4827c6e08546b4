#pragma once

#include "game/ui/KLayer.h"

#include <array>
#include <string>

namespace engine {
class Layer;
class ListView;
class Scene;
} // namespace engine

// The achievements and the player's lifetime statistics, a scene of its own: under a header with
// the best height, the enemies defeated and the runs lost, a scrolling list shows every
// achievement with its picture (or the locked picture), its name and what earns it. Closing it,
// by its button or the back key, brings a new home screen.
class AchieveScene : public KLayer {
public:
    static constexpr int TAG_CLOSE = 0;
    // Display order; the ids are also the titles.
    static constexpr std::array<const char*, 17> ACHIEVEMENT_IDS = {
        "eagle",          "aviator",     "cosmonaut",
        "bruiser",        "hitman",      "slayer",
        "angel",          "black hole",  "demon",
        "acrobat",        "homewrecker", "pathfinder",
        "frequent flyer", "leapfrog",    "champion",
        "butterfingers",  "trendsetter",
    };
    // Node names: the statistics are children of the content layer, the picture and the plate of
    // a list item, the name and the description of the plate.
    static constexpr const char* BEST_HEIGHT_NAME = "best-height";
    static constexpr const char* ENEMIES_KILLED_NAME = "enemies-killed";
    static constexpr const char* RUNS_LOST_NAME = "runs-lost";
    static constexpr const char* PICTURE_NAME = "picture";
    static constexpr const char* PLATE_NAME = "plate";
    static constexpr const char* TITLE_NAME = "title";
    static constexpr const char* DESCRIPTION_NAME = "description";
    static constexpr float ITEM_HEIGHT = 165.0f;
    // Below the last achievement, so that it scrolls clear of the bottom edge.
    static constexpr float END_SPACE_HEIGHT = 120.0f;

    // A new scene holding the screen; null when the screen cannot be made.
    static engine::Scene* createScene();

    bool init() override;
    // The content pops in, with its sound and the screen's music.
    void onEnter() override;

    using KLayer::onEventClick;
    void onEventClick(int tag) override;
    void onBackButtonPressed() override;

    // The list of achievements, filling the screen below the header.
    void createLevels();

    // The description key of an achievement: its id without spaces, then "_description".
    static std::string getDescriptionKey(const std::string& id);
    // The key of its name in the player's language: its id without spaces, then "_name". A table
    // without it shows the id.
    static std::string getNameKey(const std::string& id);

    engine::Layer* getContentLayer() const { return contentLayer; }
    engine::ListView* getList() const { return list; }

protected:
    AchieveScene() = default;

private:
    void createHeader();
    void addStatistic(const char* icon, float iconX, const std::string& text, float textX, const char* labelName);
    void fillItem(engine::Node& item, const std::string& id);
    void showHome();

    engine::Layer* contentLayer = nullptr;
    engine::ListView* list = nullptr;
};
