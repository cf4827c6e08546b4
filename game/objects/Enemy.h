#pragma once

#include "game/objects/StageObject.h"

#include "engine/skeleton/SkeletonNode.h"

#include <string>

namespace engine {
class FiniteTimeAction;
}

// A hostile creature of a stage map: an animated skeleton with a static body that strikes the bot
// on any touch (the gameplay decides), moving along the path its layer names for as long as it
// lives. Some winged ones wear the raccoon hat. Killed by the horn, it turns over, is flung up and
// falls off the screen.
class Enemy : public engine::SkeletonNode {
public:
    // Motion codes, from "Sub Type".
    enum TYPE { LINEAR_LEFT_END = 0, LINEAR_RIGHT_END = 1, CURVED = 2, FLYING_LINEAR = 3, FLYING_UP_DOWN = 4 };

    static constexpr const char* WINGED_TEXTURE = "enemy_winged.png";

    // Null when the skeleton files are missing or broken, or the sub type is unknown: the level
    // goes on without that enemy.
    static Enemy* create(int level, int stage, int layer, int object, bool wearCoonhat);
    ~Enemy() override;

    // Starts the motion of its type.
    void onEnter() override;

    virtual int getType() const { return type; }
    // False from the moment its death starts.
    virtual bool getAlive() const { return alive; }
    virtual bool getWearCoonhat() const { return wearCoonhat; }
    // The height it was placed at.
    virtual float getPosY() const { return posY; }

    // Straight passes across the play area, right to left or left to right.
    void showLinearMotion();
    // Passes along a curve towards the corner named by "Curve To".
    void showCurvedMotion();
    // Swings between the edges of the play area.
    void showFlyingLinearMotion();
    // Bobs up and down by "Height".
    void showFlyingUpDownMotion();
    // Its motion ends, "death" plays, and it turns over, rises and falls off the screen while
    // fading; the node stays. Only the first call does anything.
    void showDeathAnimation();

    // "spine/<texture without its extension>[_coonhat]" + the extension given.
    static std::string getSkeletonFile(const std::string& texture, bool wearCoonhat, const std::string& extension);

private:
    Enemy(int level, int stage, int layer, int object, bool wearCoonhat);
    bool initEnemy();
    void buildBody();
    void runMotion(engine::FiniteTimeAction* motion);
    void playSpinning();

    int type = LINEAR_LEFT_END;
    StageObject object;
    // Read with the other properties, while the enemy's map is the one held.
    StageTravel travel;
    std::string curveTo;
    float height = 0.0f;
    bool alive = true;
    std::string texture;
    bool wearCoonhat;
    float posY = 0.0f;
};
