#pragma once

#include "engine/core/RefVector.h"
#include "engine/core/Size.h"
#include "engine/core/Value.h"
#include "engine/scene/ColorLayer.h"

class KvoGame;

// The overlay that ends a run: it fades in over the play field with the score, the best score,
// the orbs earned and owned, and the buttons to share, play again, open the shop, go home, watch a
// video for orbs or get more orbs. It only shows the run: the gameplay scene has stored it before.
//
// Not a screen: a colour layer that takes the taps on its buttons and, once faded in, every other
// tap, so the run beneath cannot be touched; Return and Space play again, and no other key for
// buttons reaches the run. While it is on display the orb total follows
// ORBS_CHANGED_NOTIFICATION.
class GameOverLayer : public engine::ColorLayer {
public:
    static constexpr const char* NAME = "game-over-layer";
    // Below the screen's fading layer, so that dialogs opened from the overlay lie above it.
    static constexpr int Z_ORDER = 5;
    // Keys of the run values handed to show.
    static constexpr const char* GAME_SCORE = "game-score";
    static constexpr const char* EARNED_ORBS = "earned-orbs";

    enum CLICK_TAG {
        TAG_SHARE = 0,
        TAG_PLAY_AGAIN = 1,
        TAG_SHOP = 2,
        TAG_HOME = 3,
        TAG_ORB_ICON = 4,
        TAG_TOTAL_ORBS = 5,
        TAG_WATCH_VIDEO = 6,
    };

    static GameOverLayer* create();

    ~GameOverLayer() override;

    bool init() override;
    void onEnter() override;

    // Joins `layer` (the gameplay scene) and fades in, showing the run's "game-score" beside the
    // best score stored, which a record run has already become.
    void show(engine::ColorLayer* layer, const engine::ValueMap& values);
    void hide();

    // A run value handed to show, such as GAME_SCORE; 0 when it is missing.
    int getRunValue(const char* key) const;

    void onEventClick(int clickTag);
    // A swallowing tap listener on the node; a tap that begins and ends on it calls onEventClick.
    void addTouchEventToNode(engine::Node* node);

private:
    GameOverLayer();

    void createChildren();
    void setLabelText(const char* labelName, const std::string& text) const;
    // The fading layer of the screen the overlay lies on, where its dialogs are shown.
    engine::ColorLayer* getScreenFadingLayer() const;

    const engine::Size visibleSize;
    KvoGame* const game;
    engine::RefVector<engine::Node> clickableNodes;
    engine::ValueMap runValues;
};
