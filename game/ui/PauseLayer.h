#pragma once

#include "engine/core/RefVector.h"
#include "engine/core/Size.h"
#include "engine/scene/ColorLayer.h"

class KvoGame;

// The translucent white overlay shown while a run is paused: a large pulsing resume button and a
// home button that asks before the run is given up. It swallows every tap, so the run beneath is
// out of reach while it is shown; Return, Space and P resume, and no other key for buttons reaches
// the run. The gameplay scene finds it by its name.
class PauseLayer : public engine::ColorLayer {
public:
    static constexpr const char* NODE_NAME = "pause-layer";
    static constexpr int Z_ORDER = 5;

    enum CLICK_TAG {
        TAG_RESUME = 0,
        TAG_HOME = 1,
    };

    static PauseLayer* create();

    ~PauseLayer() override;

    bool init() override;
    void onEnter() override;

    // Adds the overlay to the layer (the gameplay scene) and starts its pulse.
    void show(engine::ColorLayer* layer);
    // Removes the overlay at once.
    void hide();

    // Resume posts RESUME_PLAY_NOTIFICATION; home opens the quit confirmation on the screen's
    // fading layer, above the overlay.
    void onEventClick(int tag);

    // A swallowing tap listener on the node: a tap that begins and ends on it clicks its tag.
    void addTouchEventToNode(engine::Node* node);

protected:
    PauseLayer();

private:
    const engine::Size visibleSize;
    KvoGame* const game;
    engine::RefVector<engine::Node> clickableNodes;
};
