#pragma once

#include "game/gameplay/ShowingMode.h"

#include "engine/core/RefVector.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <vector>

class KvoGame;

namespace engine {
class ColorLayer;
class SkeletonNode;
class Sprite;
}

// The title screen. Not a scene of its own: the gameplay scene shows it on top of itself while it
// is in home mode. Mounds in three depth rows stand in front of three rows of endlessly scrolling
// waves, under the sun, the animated logotype and the six buttons. One mound hides an accessory
// that a tap discovers. After start-up everything flies in; play (also Return or Space) flies
// everything out, and once the layer has gone the play callback starts the run.
class HomeLayer : public engine::Layer {
public:
    // What a tap hit, by node tag.
    enum Tag {
        TAG_PLAY = 0,
        TAG_SHOP = 1,
        TAG_SETTINGS = 2,
        TAG_LEADERBOARD = 3,
        TAG_ACHIEVEMENTS = 4,
        TAG_MOUND = 5,
        TAG_WAVE = 6,
        TAG_HELP = 7,
    };
    static constexpr int Z_ORDER = 5;
    static constexpr int WAVE_ROWS = 3;
    // Seconds from the tap on play to the play callback.
    static constexpr float PLAY_DELAY = 1.2f;
    static constexpr const char* MOUND_HAT = "moundhat";
    static constexpr const char* HELP_BUTTON_NAME = "btn-info";

    static HomeLayer* create(ShowingMode mode);
    // Asks for the mounds' skeleton pages in the background, so that building the screen later
    // decodes none of them.
    static void preloadMoundPages();

    // Run once when the player has started a run and the home screen has gone.
    void setPlayCallback(const std::function<void()>& callback) { playCallback = callback; }

    // Adds the layer to the screen's colour layer (the gameplay scene passes itself).
    void show(engine::ColorLayer* screen);
    // Removes the layer from its parent, stopping its actions.
    void hide();

    void onEnter() override;

    // A swallowing tap listener on the node: a touch that begins and ends inside the node's
    // content, while it is visible and not fully transparent, becomes onEventClick.
    void addTouchEventToNode(engine::Node* node);
    // A tap on a registered node, with the point in the node's coordinates.
    void onEventClick(engine::Node* node, const engine::Vec2& point);

    // The mound's hit box over its "bounding box" slot, and its idle sway from a random moment.
    void attchClickEventToMound(engine::SkeletonNode* mound);
    // Moves each row of waves along; a copy past the edge jumps to the far side of its partner.
    void scrollWaves(float dt);
    void showEnterAnimation();
    // Flies everything out; the layer goes and the play callback runs PLAY_DELAY seconds later.
    void onClickPlay();

protected:
    explicit HomeLayer(ShowingMode mode);

    bool init() override;

private:
    static constexpr int WAVES_PER_ROW = 2;
    // Row 1 scrolls left, its two copies overlapping by this many points so that no seam shows.
    static constexpr float WAVE_OVERLAP = 1.0f;

    void addMounds();
    void addWaves();
    void addSunAndLogotype();
    void addButtons();
    engine::Sprite* addButton(const char* frameName, const char* iconName, const engine::Vec2& place, int buttonTag);
    void onMoundTapped(engine::Node* hitBox);
    // The screen's layer for dialogs, null when the screen has none.
    engine::ColorLayer* getFadingLayer() const;
    // The buttons that scale in and out, the play button last.
    std::vector<engine::Node*> getScalingButtons() const;

    const engine::Size visibleSize;
    KvoGame* const game;
    engine::RefVector<engine::Node> clickableNodes;
    engine::RefVector<engine::SkeletonNode> mounds;
    engine::Sprite* waveSprites[WAVE_ROWS][WAVES_PER_ROW] = {};
    std::function<void()> playCallback;
    const ShowingMode showingMode;

    engine::SkeletonNode* sun = nullptr;
    engine::SkeletonNode* logotype = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* shopButton = nullptr;
    engine::Sprite* leaderboardButton = nullptr;
    engine::Sprite* settingsButton = nullptr;
    engine::Sprite* achievementsButton = nullptr;
    // Set by play: the screen is on its way out and takes no more taps.
    bool leaving = false;
};
