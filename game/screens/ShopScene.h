#pragma once

#include "game/ui/KLayer.h"

namespace engine {
class Scene;
}

// The shop: the accessories to buy with orbs, equip and take off. A scene of its own, left for a
// new home screen.
class ShopScene : public KLayer {
public:
    // A new scene holding the screen.
    static engine::Scene* createScene();

    bool init() override;
    void onBackButtonPressed() override;

protected:
    ShopScene() = default;
};
