#pragma once

#include "engine/actions/ActionInterval.h"

#include <cstdint>

namespace engine {

// Fades the target's opacity from its value at the start to a given opacity.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;

    void startWithTarget(Node* node) override;
    void update(float t) override;

protected:
    FadeTo() = default;

    bool initFade(float duration, std::uint8_t opacity);

    std::uint8_t toOpacity = 255;

private:
    std::uint8_t fromOpacity = 255;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

protected:
    FadeIn() = default;
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

protected:
    FadeOut() = default;
};

} // namespace engine
