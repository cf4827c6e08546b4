#pragma once

#include "game/ui/KDialog.h"

// The player's best scores and the scores of the player's social-network friends.
class Leaderboard : public KDialog {
public:
    static Leaderboard* createDialog(engine::ColorLayer* layer);

protected:
    Leaderboard() = default;
};
