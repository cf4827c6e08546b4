#pragma once

#include "game/gameplay/ShowingMode.h"

#include "engine/scene/Layer.h"

#include <functional>

// The title screen, shown by the gameplay scene on top of itself while it is in home mode.
class HomeLayer : public engine::Layer {
public:
    static constexpr int Z_ORDER = 5;

    static HomeLayer* create(ShowingMode mode);

    // Run when the player has started a run and the home screen has gone.
    void setPlayCallback(const std::function<void()>& callback) { playCallback = callback; }

    void show(engine::Node* screen);
    void hide();

protected:
    explicit HomeLayer(ShowingMode mode) : showingMode(mode) {}

private:
    std::function<void()> playCallback;
    const ShowingMode showingMode;
};
