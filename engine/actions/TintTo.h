#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Color.h"

namespace engine {

// Changes the target's colour from its colour at the start to a given colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    TintTo* clone() const override;

    void startWithTarget(Node* node) override;
    void update(float t) override;

protected:
    TintTo() = default;

    bool initTint(float duration, const Color3B& color);

private:
    Color3B fromColor;
    Color3B toColor;
};

} // namespace engine
