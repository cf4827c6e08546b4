#include "host/desktop/EnemyPath.h"

#include "host/desktop/Swing.h"

#include "game/objects/Enemy.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// A curving enemy ends its pass this far above or below the height it set off at.
constexpr float CURVE_RISE = 400.0f;
// A bobbing enemy not yet seen turning is followed this long along its motion.
constexpr float BOBBING_FORESIGHT = 0.5f;

engine::Rect movedBy(engine::Rect box, float dx, float dy)
{
    box.origin.x += dx;
    box.origin.y += dy;
    return box;
}

} // namespace

EnemyPath::EnemyPath(const FieldObject& watched, float visibleWidth) : enemy(watched), width(visibleWidth) {}

bool EnemyPath::isWaiting() const
{
    const bool still = enemy.velocity.x == 0.0f && enemy.velocity.y == 0.0f;
    const float middle = enemy.box.getMidX();
    return still && (middle < 0.0f || middle > width);
}

engine::Rect EnemyPath::boxAt(float t) const
{
    const float ahead = std::min(t, LONGEST_FORESIGHT);
    const engine::Rect& box = enemy.box;
    const float middle = box.getMidX();
    if (isWaiting()) {
        const float sweep = WAITING_SPEED * ahead;
        engine::Rect swept = box;
        swept.size.width += sweep;
        if (middle > width) swept.origin.x -= sweep;
        return swept;
    }
    switch (enemy.motion) {
    case Enemy::FLYING_LINEAR:
        return swinging(ahead);
    case Enemy::FLYING_UP_DOWN:
        return bobbing(ahead);
    case Enemy::CURVED:
        return curving(ahead);
    default:
        return crossing(ahead);
    }
}

engine::Rect EnemyPath::crossing(float t) const
{
    return backAtTheStart(movedBy(enemy.box, enemy.velocity.x * t, enemy.velocity.y * t), enemy.box.origin.y);
}

engine::Rect EnemyPath::backAtTheStart(engine::Rect box, float startY) const
{
    const float size = enemy.box.size.width;
    if (enemy.velocity.x > 0.0f && box.getMinX() > width) {
        box.size.width = box.getMinX() - width + size;
        box.origin.x = -size;
        box.origin.y = startY;
    } else if (enemy.velocity.x < 0.0f && box.getMaxX() < 0.0f) {
        box.size.width = -box.getMaxX() + size;
        box.origin.x = width + size - box.size.width;
        box.origin.y = startY;
    }
    return box;
}

engine::Rect EnemyPath::swinging(float t) const
{
    // It turns where its sides meet the edges of the screen.
    const float size = enemy.box.size.width;
    const float span = width - size;
    if (span <= 0.0f || enemy.velocity.x == 0.0f) {
        // Not yet seen moving: it may head either way.
        engine::Rect box = enemy.box;
        const float sweep = WAITING_SPEED * t;
        box.origin.x = std::max(0.0f, box.origin.x - sweep);
        box.size.width = std::min(width, enemy.box.getMaxX() + sweep) - box.origin.x;
        return box;
    }
    engine::Rect box = enemy.box;
    box.origin.x = swingPosition(enemy.box.origin.x, enemy.velocity.x, t, span);
    return box;
}

engine::Rect EnemyPath::bobbing(float t) const
{
    const float halfHeight = enemy.box.size.height / 2.0f;
    if (enemy.wholeBobSeen && enemy.velocity.y != 0.0f) {
        // Up and down between the ends it has been seen turning at, at an even speed.
        const float centre = enemy.lowestSeenY + swingPosition(enemy.box.getMidY() - enemy.lowestSeenY, enemy.velocity.y, t,
                                                        enemy.highestSeenY - enemy.lowestSeenY);
        return movedBy(enemy.box, 0.0f, centre - enemy.box.getMidY());
    }
    // Between the heights it has been seen at, and a little way along its motion beyond them.
    const engine::Rect ahead = movedBy(enemy.box, 0.0f, enemy.velocity.y * std::min(t, BOBBING_FORESIGHT));
    engine::Rect seen = enemy.box;
    seen.origin.y = enemy.lowestSeenY - halfHeight;
    seen.size.height = enemy.highestSeenY - enemy.lowestSeenY + 2.0f * halfHeight;
    return seen.unionWith(ahead);
}

engine::Rect EnemyPath::curving(float t) const
{
    // x advances evenly over the pass from beyond one side to beyond the other, and the height
    // bends from the start's towards the end's with the cube of the share gone.
    const float size = enemy.box.size.width;
    const float pass = width + size;
    const bool rightwards = enemy.velocity.x > 0.0f;
    const float startX = rightwards ? -size / 2.0f : width + size / 2.0f;
    const float share = std::clamp(std::fabs(enemy.box.getMidX() - startX) / pass, 0.0f, 1.0f);
    const float shareLater = share + std::fabs(enemy.velocity.x) * t / pass;
    const float bend = [&] {
        if (enemy.velocity.y > 0.0f) return CURVE_RISE;
        if (enemy.velocity.y < 0.0f) return -CURVE_RISE;
        return 0.0f;
    }();
    const float startY = enemy.box.origin.y - bend * share * share * share;
    const float lateShare = std::min(shareLater, 1.0f);
    engine::Rect box = movedBy(enemy.box, enemy.velocity.x * t, bend * (lateShare * lateShare * lateShare - share * share * share));
    if (bend == 0.0f) {
        // Not yet bending: it may turn up or down.
        const float reach = CURVE_RISE * (lateShare * lateShare * lateShare - share * share * share);
        box.origin.y -= reach;
        box.size.height += 2.0f * reach;
    }
    return backAtTheStart(box, startY);
}

} // namespace desktop
