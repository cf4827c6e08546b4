/*
 * Works out how long the bot can keep clear of enemies, and which tilt keeps it clear longest. The
 * screen's width is cut into cells that join at the edges. Look by look into the future, the cells
 * the bot could have reached are widened by its sideways travel, then those where an enemy would
 * touch it are closed. bestTilt compares the tilts by the place each leads to after one frame; the
 * flight up and down is the same for all.
 */
#include "host/desktop/EnemyDodge.h"

#include "host/desktop/BotArc.h"
#include "host/desktop/EnemyPath.h"
#include "host/desktop/Steering.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Places across the screen this far apart, and a look every this many frames.
constexpr float CELL_WIDTH = 10.0f;
constexpr int FRAMES_PER_LOOK = 2;
// The tilts tried for the next frame.
constexpr float TILTS[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};

} // namespace

EnemyDodge::EnemyDodge(const PlayField& playField, float room, float roomPerSecond)
    : field(playField), margin(room), marginPerSecond(roomPerSecond),
      cells(std::max(1, static_cast<int>(std::ceil((playField.width + 2.0f * Steering::BOT_HALF_WIDTH) / CELL_WIDTH))))
{
    // Keeps pointers into the field's object list, which must not change while this object is in
    // use.
    for (const FieldObject& object : field.objects) {
        if (object.kind == FieldObject::Kind::ENEMY) enemies.push_back(&object);
    }
}

// The bot's centre can be anywhere from just beyond the left edge to just beyond the right one.
int EnemyDodge::cellOf(float x) const
{
    const int cell = static_cast<int>(std::floor((x + Steering::BOT_HALF_WIDTH) / CELL_WIDTH));
    // The remainder of a negative number is negative in C++, hence the added cells: with 37 cells,
    // -1 becomes 36 and 37 becomes 0.
    return ((cell % cells) + cells) % cells;
}

float EnemyDodge::centreOf(int cell) const
{
    return (static_cast<float>(cell) + 0.5f) * CELL_WIDTH - Steering::BOT_HALF_WIDTH;
}

// Position and velocity hold at `from` seconds from now, and the result counts from there. The
// flight is therefore asked at t, the enemies at from + t.
float EnemyDodge::clearFor(float x, float y, float velocity, float from, float watch) const
{
    // A frame time of zero would make the step zero and the loop below endless.
    if (enemies.empty() || field.frameTime <= 0.0f) return watch;
    const float step = field.frameTime * FRAMES_PER_LOOK;
    // Cells the bot can cross between two looks: 750 units a second over 1/30 second is 25 units,
    // so 2 cells. It is at least 1, or the bot could never change cell.
    const int spread = std::max(1, static_cast<int>(field.tiltSpeed * step / CELL_WIDTH));
    std::vector<EnemyPath> paths;
    paths.reserve(enemies.size());
    for (const FieldObject* const enemy : enemies) paths.emplace_back(*enemy, field.width);

    const Arc flight{y, velocity, field.gravity, field.physicsSpeed};
    const std::size_t count = static_cast<std::size_t>(cells);
    std::vector<char> open(count, 0);
    std::vector<int> nearest(count);
    open[static_cast<std::size_t>(cellOf(x))] = 1;
    const int far = 2 * cells;
    for (float t = 0.0f; t <= watch; t += step) {
        if (t > 0.0f) {
            // A place is open when an open one lies within a step's travel either way. Each way is
            // gone round twice, so the distances reach across the seam.
            int distance = far;
            for (int i = 0; i < 2 * cells; ++i) {
                const std::size_t cell = static_cast<std::size_t>(i % cells);
                distance = open[cell] != 0 ? 0 : std::min(far, distance + 1);
                // Only the second round counts, when the distance has been carried over the seam:
                // with 37 cells and only cell 36 open, cell 0 gets 1.
                if (i >= cells) nearest[cell] = distance;
            }
            distance = far;
            for (int i = 2 * cells - 1; i >= 0; --i) {
                const std::size_t cell = static_cast<std::size_t>(i % cells);
                distance = open[cell] != 0 ? 0 : std::min(far, distance + 1);
                if (i < cells) nearest[cell] = std::min(nearest[cell], distance);
            }
            for (std::size_t cell = 0; cell < count; ++cell) open[cell] = nearest[cell] <= spread ? 1 : 0;
        }
        const float bottom = flight.heightAt(t) - Steering::BOT_HALF_HEIGHT;
        const float top = bottom + 2.0f * Steering::BOT_HALF_HEIGHT;
        const float ahead = from + t;
        // The room grows with the time looked ahead, up to the longest foresight, as a distant
        // guess is less exact.
        const float room = margin + marginPerSecond * std::min(ahead, EnemyPath::LONGEST_FORESIGHT);
        for (const EnemyPath& path : paths) {
            const engine::Rect box = path.boxAt(ahead);
            // An enemy wholly below or above the bot at this moment closes nothing.
            if (box.getMaxY() + room < bottom || box.getMinY() - room > top) continue;
            // Widened by half the bot's width, so that comparing cell centres is enough.
            const float left = box.getMinX() - room - Steering::BOT_HALF_WIDTH;
            const float right = box.getMaxX() + room + Steering::BOT_HALF_WIDTH;
            for (int cell = 0; cell < cells; ++cell) {
                const float centre = centreOf(cell);
                if (centre >= left && centre <= right) open[static_cast<std::size_t>(cell)] = 0;
            }
        }
        // No cell left open means that no way of steering avoids a touch at this look.
        if (std::find(open.begin(), open.end(), 1) == open.end()) return t;
    }
    return watch;
}

float EnemyDodge::bestTilt(float wanted, float watch) const
{
    const float t = field.frameTime;
    const Arc now{field.bot.y, field.botVelocityY, field.gravity, field.physicsSpeed};
    const float y = now.heightAt(t);
    const float velocity = now.velocityAt(t);
    float best = wanted;
    // The wanted tilt is tried first and stands unless another stays clear longer.
    float longest = clearFor(field.bot.x + wanted * field.tiltSpeed * t, y, velocity, t, watch);
    for (const float tilt : TILTS) {
        const float clear = clearFor(field.bot.x + tilt * field.tiltSpeed * t, y, velocity, t, watch);
        const bool nearer = std::fabs(tilt - wanted) < std::fabs(best - wanted);
        // Equal times go to the tilt nearer the wanted one: for 0.3, when 0.0 and 0.5 tie for the
        // longest, 0.5 replaces 0.0.
        if (clear > longest || (clear == longest && nearer)) {
            longest = clear;
            best = tilt;
        }
    }
    return best;
}

} // namespace desktop
