#pragma once

#include "game/objects/StageObject.h"

#include "engine/scene/Sprite.h"

#include <string>

// A platform of a stage map: the picture named by its layer's "Texture", placed with its
// bottom-left corner at the object's position, with a static edge along its top (one segment of
// its outline) that reports the bot's contacts. Its layer says how it behaves ("Sub Type") and how
// hard it throws the bot up ("Velocity"); the gameplay decides when, and the platform sinks,
// crumbles, springs or slides.
class Platform : public engine::Sprite {
public:
    // Type codes, from "Sub Type".
    enum TYPE { STATIC = 0, BREAKING = 1, SPIKY = 2, JUMPY = 3, MOVING = 4 };
    // Size codes, from the texture's name.
    enum SIZE { SMALL = 0, MEDIUM = 1, LARGE = 2, NO_SIZE = 3 };

    // Null when the texture names no sprite frame, the sub type is unknown or the outline has no
    // top edge (fewer than four points): the level goes on without that platform.
    static Platform* create(int level, int stage, int layer, int object);
    ~Platform() override;

    // A moving platform starts sliding when it enters the running scene.
    void onEnter() override;

    virtual int getSize() const { return size; }
    virtual int getType() const { return type; }
    // The bot's new upward speed when it bounces here.
    virtual float getHitVelocity() const { return hitVelocity; }
    // Orbs paid on every bounce (the gameplay sets 20 on one jumpy platform a level).
    virtual int getRewardOrbs() const { return rewardOrbs; }
    virtual void setRewardOrbs(int orbs) { rewardOrbs = orbs; }
    // A moving platform that swings between the edges ("left-right"), rather than passing across.
    virtual bool isSwinging() const { return type == MOVING && direction == "left-right"; }
    // The height the platform was placed at.
    virtual float getPosY() const { return posY; }

    // The bounce: a breaking platform crumbles; any other dips by a fifth of its height in 60 % of
    // `duration` and comes back exactly to where it rested in the rest (a jumpy one springs first).
    void showSinkOrBreakAnimation(float duration);
    // The body leaves the physics world at once, the picture goes and the crumbling skeleton of
    // its size plays. Only the first call does anything.
    void showBreakingAnimation();
    // Adds a spring skeleton playing once.
    void showJumpyAnimation();
    // Moving platforms: the slide of their "Direction" at their "Speed", for their whole life;
    // without a positive speed they stay where they were placed.
    void showMovingAnimation();

    // The size code that a texture name gives: the first of "small", "medium", "large" it holds.
    static int getSizeOfTexture(const std::string& textureName);

private:
    Platform(int level, int stage, int layer, int object);
    bool initPlatform();
    bool buildBody(const std::string& textureName);

    StageObject object;
    // Read with the other properties, while the platform's map is the one held.
    std::string direction;
    StageTravel travel;
    int size = NO_SIZE;
    int type = STATIC;
    float hitVelocity = 0.0f;
    int rewardOrbs = 0;
    float posY = 0.0f;
    // The height the platform rests at while no bounce is under way.
    float restingY = 0.0f;
    bool broken = false;
};
