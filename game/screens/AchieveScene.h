#pragma once

#include "game/ui/KLayer.h"

namespace engine {
class Scene;
}

// The achievements and the player's lifetime statistics. A scene of its own, left for a new home
// screen.
class AchieveScene : public KLayer {
public:
    // A new scene holding the screen.
    static engine::Scene* createScene();

    bool init() override;
    void onBackButtonPressed() override;

protected:
    AchieveScene() = default;
};
