#pragma once

#include "engine/scene/ColorLayer.h"

// The translucent white overlay shown while a run is paused.
class PauseLayer : public engine::ColorLayer {
public:
    static constexpr const char* NODE_NAME = "pause-layer";
    static constexpr int Z_ORDER = 5;

    static PauseLayer* create();

    bool init() override;

    void show(engine::ColorLayer* layer);

protected:
    PauseLayer() = default;
};
