#pragma once

#include "host/desktop/PlayField.h"

#include "engine/core/Vec2.h"

#include <unordered_map>
#include <utility>

class GamePlayScene;

namespace desktop {

// Reads what a run shows into a PlayField: the platforms, enemies, orbs and pickups in the play
// layer (by their node tags, through their own getters), the bot and its speed. How things move is
// seen as a player sees it, from where they were one frame before.
class PlayFieldReader {
public:
    // `frameTime`: real seconds since the previous read.
    PlayField read(const GamePlayScene& scene, float frameTime);
    // Forgets where things were: the next read sees everything standing still.
    void forget()
    {
        lastPositions.clear();
        heightsSeen.clear();
    }

private:
    engine::Vec2 velocityOf(const void* id, const engine::Vec2& position, float frameTime,
                            std::unordered_map<const void*, engine::Vec2>& seen) const;

    // Enemies: the lowest and highest their centre has been seen at, which way it went up or down
    // last, and whether it has been seen turning at the top and at the bottom.
    struct Heights {
        float lowest = 0.0f;
        float highest = 0.0f;
        float lastVelocityY = 0.0f;
        bool turnedAtTop = false;
        bool turnedAtBottom = false;
    };

    std::unordered_map<const void*, engine::Vec2> lastPositions;
    std::unordered_map<const void*, Heights> heightsSeen;
};

} // namespace desktop
