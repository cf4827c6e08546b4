#include "game/gameplay/GamePlayScene.h"

#include "game/app/KvoGame.h"
#include "game/objects/Bot.h"
#include "game/objects/Orb.h"
#include "game/objects/PowerUp.h"

#include "engine/actions/Actions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/NineSliceSprite.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::vector<std::string> POWER_UP_CHEERS{"Wee_1.mp3", "Wee_2.mp3", "Wee_4.mp3", "Wee_6.mp3", "Wee_7.mp3"};
constexpr float CHEER_DELAY = 0.2f;

// The wing carries the bot this many screen heights over its duration.
constexpr float WING_CLIMB_SCREENS = 3.5f;
// The end of a power-up is announced this long before: five flashes of the glow fill it.
constexpr float WARNING_TIME = 1.5f;
constexpr int WARNING_FLASHES = 5;

constexpr const char* SCREEN_GLOW_NAME = "screen-glow";
// The glow's picture holds its corners and a short stretch of each side, which the glow draws
// stretched to the tallest screen's frame, 800 x 1420 points (on a shorter screen its top and bottom
// bands lie beyond the edges). The sides are even along their length, so nothing shows stretched.
constexpr const char* SCREEN_GLOW_PICTURE = "outer-screen-glow.png";
const Rect SCREEN_GLOW_STRETCHED{120.0f, 120.0f, 40.0f, 40.0f};
const Size SCREEN_GLOW_SIZE{800.0f, 1420.0f};
constexpr int SCREEN_GLOW_Z_ORDER = 5;
// One flash is a fade in and a fade out, 0.3 seconds, so five last the 1.5 seconds of
// WARNING_TIME; change the three together.
constexpr float GLOW_FADE_TIME = 0.15f;

} // namespace

void GamePlayScene::activatePowerUp(PowerUp* pickup)
{
    if (pickup == nullptr || bot == nullptr) return;
    if (powerUpType != PowerUp::NONE) {
        // A fresh skeleton: the old power-up's animation stops with it.
        bot->createSpine(0.0f);
        // Must run before the new type is stored: the clean-up picks its steps by the old one, and
        // a climb or enlarged orbs would otherwise stay.
        deactivateCurrentPowerUp();
    }
    pickup->showDisappearParticleEffect();
    powerUpType = pickup->getType();
    powerUpDuration = pickup->getDuration();
    powerUpElapsed = 0.0f;

    game->playSound("Power_Up_2.mp3");
    runAction(Sequence::create(
        {DelayTime::create(CHEER_DELAY), CallFunc::create([this] { game->playSound(POWER_UP_CHEERS, true); })}));

    switch (powerUpType) {
    case PowerUp::ORB_MAGNET:
        bot->setAnimation(0, "orb powerup", false);
        setOrbsPhysicsBodyBigger(true);
        ++magnetUses;
        break;
    case PowerUp::WING: {
        // With a screen 1000 points high the bot rises 3500, quickly at first and slowing towards
        // the end.
        ActionInterval* const climb =
            EaseSineOut::create(MoveBy::create(powerUpDuration, {0.0f, WING_CLIMB_SCREENS * visibleSize.height}));
        // The tag lets the deactivation stop this one action and leave the bot's others running.
        climb->setTag(WING_CLIMB_ACTION_TAG);
        bot->runAction(climb);
        bot->setAnimation(0, "wing powerup", false);
        bot->showWingPowerupTrialPartcleEffect();
        ++wingUses;
        break;
    }
    case PowerUp::HORN:
        bot->setAnimation(0, "horn powerup", false);
        ++hornUses;
        break;
    default:
        break;
    }
    showScreenGlowEffect(1);
}

void GamePlayScene::updatePowerUpClock(float dt)
{
    powerUpElapsed += dt;
    // Gravity must not pull the climbing bot down.
    if (powerUpType == PowerUp::WING && botBody != nullptr) botBody->setVelocity({botBody->getVelocity().x, 0.0f});
    if (powerUpElapsed >= powerUpDuration) {
        deactivateCurrentPowerUp();
        // Without this return the cleared times would pass the test below (0 - 0 is not above 1.5)
        // and start a warning for a power-up that is over.
        return;
    }
    // The flag starts the warning once rather than on every update. A power-up of 8 seconds warns
    // from 6.5 on; one of 1.5 seconds or less warns at its first update.
    if (powerUpDuration - powerUpElapsed > WARNING_TIME || bot == nullptr || bot->getShowingPowerupRunOut()) return;
    bot->setShowingPowerupRunOut(true);
    showScreenGlowEffect(WARNING_FLASHES);
    // The wing gets no ending animation here, just the flashes.
    if (powerUpType == PowerUp::ORB_MAGNET) bot->setAnimation(0, "orb powerup ending", false);
    if (powerUpType == PowerUp::HORN) bot->setAnimation(0, "horn powerup ending", false);
}

void GamePlayScene::deactivateCurrentPowerUp()
{
    if (powerUpType == PowerUp::WING) {
        // The bot falls from where the climb left it.
        if (botBody != nullptr) botBody->setVelocity({botBody->getVelocity().x, 0.0f});
        if (bot != nullptr) {
            // A wing replaced in mid-flight would otherwise go on lifting the bot.
            bot->stopActionByTag(WING_CLIMB_ACTION_TAG);
            bot->stopRunningParticleEffects();
        }
    } else if (powerUpType == PowerUp::ORB_MAGNET) {
        setOrbsPhysicsBodyBigger(false);
    }
    powerUpElapsed = 0.0f;
    powerUpType = PowerUp::NONE;
    powerUpDuration = 0.0f;
    if (bot != nullptr) bot->setShowingPowerupRunOut(false);
    if (Node* const glow = getChildByName(SCREEN_GLOW_NAME)) {
        glow->stopAllActions();
        // Stopping a fade halfway leaves the glow partly visible, so it is hidden explicitly.
        glow->setOpacity(0);
    }
}

void GamePlayScene::setOrbsPhysicsBodyBigger(bool bigger)
{
    for (Orb* const orb : stageOrbs) {
        // A collected orb stays out of the world: it must not be taken twice.
        const PhysicsBody* const body = orb->getPhysicsBody();
        if (body == nullptr || body->isRemovedFromWorld()) continue;
        orb->setPhysicsBody(bigger);
    }
}

void GamePlayScene::showScreenGlowEffect(int times)
{
    Node* glow = getChildByName(SCREEN_GLOW_NAME);
    if (glow == nullptr) {
        NineSliceSprite* const frame = NineSliceSprite::create(SCREEN_GLOW_PICTURE, SCREEN_GLOW_STRETCHED);
        if (frame == nullptr) return;
        frame->setPreferredSize(SCREEN_GLOW_SIZE);
        glow = frame;
        glow->setPosition(visibleSize.width / 2.0f, visibleSize.height / 2.0f);
        addChild(glow, SCREEN_GLOW_Z_ORDER, SCREEN_GLOW_NAME);
    }
    // A new series of flashes replaces one still under way.
    glow->stopAllActions();
    glow->setOpacity(0);
    if (times <= 0) return;
    glow->runAction(Repeat::create(
        Sequence::create({FadeTo::create(GLOW_FADE_TIME, 255), FadeTo::create(GLOW_FADE_TIME, 0)}),
        static_cast<unsigned int>(times)));
}
