#pragma once

#include "engine/scene/Node.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class SkeletonNode;
}

class KvoGame;

// The player's robot: an invisible 124 x 148 node carrying the dynamic physics body that the
// gameplay moves and tests for contacts, the robot skeleton (named "spine", wearing the equipped
// accessory as its skin) and, while some effects run, two particle trails behind it. Fading the
// bot fades all of them. The bot decides nothing: the gameplay plays its animations and effects.
class Bot : public engine::Node {
public:
    static constexpr float WIDTH = 124.0f;
    static constexpr float HEIGHT = 148.0f;
    // Rising faster than this (points per second) the bot is on its way up, not landing.
    static constexpr float JUMPING_UP_VELOCITY = 61.0f;

    static Bot* create();
    ~Bot() override;

    bool init() override;

    // Marks that the end of the current power-up has been announced; kept for the gameplay.
    virtual bool getShowingPowerupRunOut() const { return showingPowerupRunOut; }
    virtual void setShowingPowerupRunOut(bool showing) { showingPowerupRunOut = showing; }

    // A fresh robot skeleton in the equipped skin, replacing the one shown. The argument is unused.
    void createSpine(float unused = 0.0f);
    // The robot skeleton, or null.
    engine::SkeletonNode* getSpine() const;
    // Replaces what plays on the skeleton's track by the named animation.
    void setAnimation(int track, const std::string& animation, bool loop);

    // Removes whichever trails are shown.
    void stopRunningParticleEffects();
    // Trails that run until removed.
    void showWingPowerupTrialPartcleEffect();
    // Trails that remove themselves once their emission is over.
    void showJumpyTrialPartcleEffect();
    // Struck: the trails go, "hit enemy" plays and the bot turns over in 0.7 s.
    void showEnemyHitAnimation();

    // True while the body's vertical velocity is above JUMPING_UP_VELOCITY.
    bool isJumpingUp() const;

    // Called with "start-play" when the skeleton's "launch" animation fires its "launch-game" event.
    std::function<void(const std::string&)> launchCallback;

private:
    Bot();

    void showTrails(const std::string& particleFile, const std::string& leftName, const std::string& rightName,
                    bool removeWhenFinished);

    static const std::array<const char*, 4> TRAIL_NAMES;

    KvoGame* game;
    bool showingPowerupRunOut = false;
};
