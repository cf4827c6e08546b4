#include "game/gameplay/GamePlayScene.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/objects/Bot.h"
#include "game/objects/Enemy.h"
#include "game/objects/Orb.h"
#include "game/objects/Platform.h"
#include "game/objects/PowerUp.h"

#include "engine/actions/Actions.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::vector<std::string> FAIL_SOUNDS{"Fail_1.mp3", "Fail_3.mp3", "Fail_7.mp3", "Fail_8.mp3", "Fail_13.mp3", "Fail_14.mp3"};
const std::vector<std::string> TAUNT_SOUNDS{"Enemy_Taunt_8.mp3", "Enemy_Taunt_9.mp3", "Enemy_Taunt_10.mp3", "Enemy_Taunt_11.mp3"};
const std::vector<std::string> ENEMY_DEATH_SOUNDS{"Enemy_Death_8.mp3", "Enemy_Death_10.mp3", "Enemy_Death_15.mp3"};
const std::vector<std::string> JUMPY_SOUNDS{"Wee_8.mp3", "Wee_10.mp3", "Wee_11.mp3", "Yippe_2.mp3"};
const char* const ORB_SOUND = "Cluster_2.2.mp3";
const char* const CRUMBLE_SOUND = "Platform_Crumble_2.1.mp3";

constexpr const char* COONHAT = "coonhat";
// The one reward platform of a level pays this on every bounce.
constexpr int REWARD_PLATFORM_ORBS = 20;
// Struck by spikes, the bot hops a little before it falls.
const Vec2 SPIKES_HOP{0.0f, 100.0f};
constexpr float SINK_DURATION = 0.15f;
// The bot turns to a power-up's ending animation this long before it ends.
constexpr float POWER_UP_WARNING = 1.5f;
constexpr float ORB_FLIGHT_DURATION = 0.2f;

// The fall off the bottom of the screen: the world rushes up past the bot, the orbs are paid,
// then the run ends.
constexpr float FALL_DURATION = 1.7f;
constexpr float FALL_RISE_BELOW_SCREEN = 4100.0f;
constexpr float FALL_PAYOUT_DELAY = 1.1f;
constexpr const char* FALL_PAYOUT_KEY = "award-collected-orbs";

Node* nodeOf(const PhysicsShape* shape)
{
    const PhysicsBody* const body = shape != nullptr ? shape->getBody() : nullptr;
    return body != nullptr ? body->getNode() : nullptr;
}

Node* firstNode(const PhysicsContact& contact)
{
    return nodeOf(contact.getShapeA());
}

Node* secondNode(const PhysicsContact& contact)
{
    return nodeOf(contact.getShapeB());
}

// The object of the contact that carries the tag, the second node first; null when neither does
// or it is not of the expected class.
template <typename Object>
Object* findObject(const PhysicsContact& contact, int tag)
{
    for (Node* const node : {secondNode(contact), firstNode(contact)}) {
        if (node != nullptr && node->getTag() == tag) return dynamic_cast<Object*>(node);
    }
    return nullptr;
}

} // namespace

bool GamePlayScene::isBotContactWithObject(const Node* a, const Node* b, int objectTag)
{
    return (a->getTag() == TAG_BOT && b->getTag() == objectTag) || (b->getTag() == TAG_BOT && a->getTag() == objectTag);
}

bool GamePlayScene::onContactBegin(PhysicsContact& contact)
{
    const Node* const a = firstNode(contact);
    const Node* const b = secondNode(contact);
    if (a == nullptr || b == nullptr) return false;
    if (isBotContactWithObject(a, b, TAG_PLATFORM)) return onContactBotWithPlatform(contact);
    if (isBotContactWithObject(a, b, TAG_ENEMY)) return onContactBotWithEnemy(contact);
    if (isBotContactWithObject(a, b, TAG_POWERUP)) return onContactBotWithPowerUp(contact);
    if (isBotContactWithObject(a, b, TAG_ORB)) return onContactBotWithOrb(contact);
    if (isBotContactWithObject(a, b, TAG_GROUND)) return onContactBotWithGround(contact);
    if (isBotContactWithObject(a, b, TAG_LAUNCH_MOUND)) return onBotContactWithLaunchMound(contact);
    if (isBotContactWithObject(a, b, TAG_TRANSITION_LAYER)) return onBotContactWithTransitionLayer(contact);
    return false;
}

bool GamePlayScene::onContactBotWithPlatform(PhysicsContact& contact)
{
    if (runState != PLAYING || powerUpType == PowerUp::WING || bot == nullptr || bot->isJumpingUp()) return false;

    // The normal points from the first shape to the second: the bot lands when it points from
    // the bot down to the platform.
    const float normalY = contact.getContactData().normal.y;
    Node* platformNode = secondNode(contact);
    bool lands = normalY < 0.0f;
    if (platformNode == nullptr || platformNode->getTag() != TAG_PLATFORM) {
        platformNode = firstNode(contact);
        lands = normalY > 0.0f;
    }
    Platform* const platform = dynamic_cast<Platform*>(platformNode);
    if (platform == nullptr || !lands) return false;

    if (platform->getType() == Platform::SPIKY) {
        botBody->setVelocity(SPIKES_HOP);
        runState = HIT;
        recordRun();
        bot->showEnemyHitAnimation();
        game->playSound(FAIL_SOUNDS, true);
        return false;
    }

    // The bounce sets the whole velocity: sideways motion only ever comes from the tilt.
    botBody->setVelocity({0.0f, platform->getHitVelocity()});
    if (powerUpType == PowerUp::NONE) {
        bot->setAnimation(0, "jump", false);
    } else if (powerUpDuration - powerUpElapsed > POWER_UP_WARNING) {
        // In the last moments of a power-up its ending animation keeps playing.
        if (powerUpType == PowerUp::HORN) bot->setAnimation(0, "horn powerup jump", false);
        if (powerUpType == PowerUp::ORB_MAGNET) bot->setAnimation(0, "orb powerup jump", false);
    }
    platform->showSinkOrBreakAnimation(SINK_DURATION);

    if (platform->getType() == Platform::BREAKING) {
        ++breakingBounces;
        game->playSound(CRUMBLE_SOUND);
    } else if (platform->getType() == Platform::JUMPY) {
        ++jumpyBounces;
        bot->showJumpyTrialPartcleEffect();
        game->playSound(JUMPY_SOUNDS, true);
        if (platform->getRewardOrbs() == REWARD_PLATFORM_ORBS) {
            const Size& size = platform->getContentSize();
            awardUnlockedOrbs(platform->getPosition() + Vec2{size.width / 2.0f, size.height / 2.0f});
        }
    }
    return false;
}

bool GamePlayScene::onContactBotWithEnemy(PhysicsContact& contact)
{
    if (runState != PLAYING) return false;
    if (powerUpType == PowerUp::HORN) {
        Enemy* const enemy = findObject<Enemy>(contact, TAG_ENEMY);
        // One that is already dying is past harm.
        if (enemy == nullptr || !enemy->getAlive()) return false;
        enemy->showDeathAnimation();
        if (enemy->getWearCoonhat() && !game->isItemUnlocked(COONHAT)) {
            game->setItemUnlocked(COONHAT);
            hatFound = true;
            NbTrackEvent("Racoon Hat Discovered");
        }
        game->playSound(ENEMY_DEATH_SOUNDS);
        game->incrTotalEnemiesKilled();
    } else if (powerUpType != PowerUp::WING) {
        runState = HIT;
        recordRun();
        if (bot != nullptr) bot->showEnemyHitAnimation();
        game->playSound(TAUNT_SOUNDS);
        game->playSound(FAIL_SOUNDS, true);
    }
    return false;
}

bool GamePlayScene::onContactBotWithPowerUp(PhysicsContact& contact)
{
    if (runState != PLAYING) return false;
    if (PowerUp* const pickup = findObject<PowerUp>(contact, TAG_POWERUP)) activatePowerUp(pickup);
    return false;
}

bool GamePlayScene::onContactBotWithOrb(PhysicsContact& contact)
{
    if (runState != PLAYING || bot == nullptr) return false;
    Orb* const orb = findObject<Orb>(contact, TAG_ORB);
    if (orb == nullptr) return false;

    if (powerUpType == PowerUp::ORB_MAGNET) {
        // The orb flies into the bot from where it is on screen.
        if (PhysicsBody* const body = orb->getPhysicsBody()) body->removeFromWorld();
        const Vec2 fromBot = orb->getPosition() - bot->getPosition();
        const RefPtr<Orb> keep(orb);
        orb->removeFromParentAndCleanup(false);
        bot->addChild(orb, orb->getLocalZOrder());
        orb->setPosition(fromBot);
        orb->runAction(Sequence::create({MoveTo::create(ORB_FLIGHT_DURATION, Vec2{}),
                                         CallFunc::create([orb] { orb->showDisappearParticleEffect(); })}));
    } else {
        orb->showDisappearParticleEffect();
    }
    if (powerUpType == PowerUp::NONE) bot->setAnimation(0, "obtain orb", false);
    const Vec2 velocity = botBody->getVelocity();
    botBody->setVelocity({velocity.x, velocity.y + game->getOrbVelocityBoost()});
    game->playSound(ORB_SOUND);
    ++orbsCollected;
    return false;
}

bool GamePlayScene::onContactBotWithGround(PhysicsContact&)
{
    // Touched once only.
    removeChildByTag(TAG_GROUND, true);

    if (runState == PLAYING) {
        runState = FALLEN;
        recordRun();
        game->playSound(FAIL_SOUNDS, true);
        if (bot != nullptr) bot->showEnemyHitAnimation();
        playLayer->runAction(MoveBy::create(FALL_DURATION, {0.0f, visibleSize.height / 2.0f + FALL_RISE_BELOW_SCREEN}));
        runAction(Sequence::create({DelayTime::create(FALL_DURATION), CallFunc::create([this] { onEndGame(false); })}));
        scheduleOnce([this](float elapsed) { awardCollectedOrbs(elapsed); }, FALL_PAYOUT_DELAY, FALL_PAYOUT_KEY);
        // Nothing from below the screen flies past the falling bot.
        const float playLayerY = playLayer->getPositionY();
        for (Node* const child : playLayer->getChildren()) {
            if (child->getTag() != TAG_BOT && child->getBoundingBox().getMaxY() + playLayerY < 0.0f) child->setVisible(false);
        }
    } else if (runState == HIT) {
        onEndGame(true);
    }
    return false;
}
