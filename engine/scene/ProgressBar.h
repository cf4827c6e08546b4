#pragma once

#include "engine/actions/PercentageTarget.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace engine {

// A sprite shown in part, as a bar that grows with its percentage (0 to 100). The change rate
// says which axes grow (1) and which are always shown whole (0); the mid-point is where the bar
// grows from in the sprite's unit square: (0, y) from the left edge, (1, y) from the right,
// (0.5, y) outwards from the middle. Anchored at its centre, of the sprite's size; the sprite's
// colour and opacity and the bar's displayed ones multiply.
class ProgressBar : public Node, public PercentageTarget {
public:
    enum class Type { BAR };

    // Null without a sprite.
    static ProgressBar* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type value) { type = value; }
    Type getType() const { return type; }

    // Clamped to 0..100.
    void setPercentage(float percent) override;
    float getPercentage() const override { return percentage; }
    // Each coordinate clamped to 0..1.
    void setMidpoint(const Vec2& point);
    const Vec2& getMidpoint() const { return midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return changeRate; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite.get(); }

    // The shown part in the sprite's own coordinates.
    Rect getShownRect() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ProgressBar() = default;

private:
    RefPtr<Sprite> sprite;
    Type type = Type::BAR;
    float percentage = 0.0f;
    Vec2 midpoint{0.5f, 0.5f};
    Vec2 changeRate{1.0f, 1.0f};
};

} // namespace engine
