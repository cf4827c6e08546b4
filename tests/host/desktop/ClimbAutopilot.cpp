#include "ClimbAutopilot.h"

#include "host/desktop/DesktopHostServices.h"
#include "host/desktop/Lifecycle.h"

#include "game/app/AppDelegate.h"
#include "game/app/HostServices.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/objects/Bot.h"
#include "game/objects/Enemy.h"
#include "game/objects/Platform.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/events/InputFeed.h"
#include "engine/events/KeyCode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

namespace {

constexpr float FRAME_TIME = 1.0f / 60.0f;
constexpr float SCREEN_WIDTH = 800.0f;
constexpr float GRAVITY = 98.0f;
// The home screen is up well before these frames; on a fresh install the daily bonus opens over
// it first, and the back key closes it.
constexpr long long CLOSE_DAILY_BONUS_FRAME = 40;
constexpr long long PLAY_FRAME = 90;
constexpr int PLAY_BUTTON_X = 400;
constexpr int PLAY_BUTTON_Y = 686;
// Anywhere on the screen below the head-up display.
constexpr int LAUNCH_TAP_X = 400;
constexpr int LAUNCH_TAP_Y = 500;
// How long the bot plays in the level after the transition before it is let fall, and how long
// the game-over overlay is watched.
constexpr long long NEW_LEVEL_PLAY_FRAMES = 180;
constexpr long long OVERLAY_FRAMES = 150;
// Tilt is given in steps that the script writes and reads back exactly.
constexpr float TILT_STEPS = 64.0f;
// A run that has not climbed for this long is stuck.
constexpr long long STALLED_FRAMES = 20 * 60;

// Steering: a platform with a pickup on it is worth climbing a little less for, one under an enemy
// much less. The bot keeps this far from the enemies' paths over the next moments, and looks
// further ahead for spikes, which it can only miss by being elsewhere when it comes down.
constexpr float PICKUP_BONUS = 300.0f;
constexpr float ENEMY_PENALTY = 500.0f;
constexpr float CLEARANCE = 140.0f;
constexpr float ENEMIES_LOOKAHEAD = 0.6f;
constexpr float SPIKES_LOOKAHEAD = 1.2f;
constexpr float PHYSICS_SPEED = 4.2f;
// Points a second per unit of tilt: 100 x the game's tilt velocity of 25.
constexpr float TILT_SPEED = 2500.0f;

// The reach of a node's body outline in its parent's coordinates (an unturned node).
struct Span {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
};

Span outlineSpan(const engine::Node& node)
{
    Span span;
    const engine::PhysicsBody* const body = node.getPhysicsBody();
    if (body == nullptr) return span;
    const engine::Vec2 corner = node.getPosition() - node.getAnchorPointInPoints();
    const engine::Size& box = node.getContentSize();
    const engine::Vec2 origin = corner + engine::Vec2{box.width / 2.0f, box.height / 2.0f} + body->getPositionOffset();
    for (const engine::PhysicsShape* shape : body->getShapes()) {
        for (const engine::Vec2& point : shape->getPoints()) {
            span.left = std::min(span.left, origin.x + point.x);
            span.right = std::max(span.right, origin.x + point.x);
            span.bottom = std::min(span.bottom, origin.y + point.y);
            span.top = std::max(span.top, origin.y + point.y);
        }
    }
    return span;
}

const GamePlayScene* runningGamePlay()
{
    const engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const engine::Node* child : scene->getChildren()) {
        if (const auto* gameplay = dynamic_cast<const GamePlayScene*>(child)) return gameplay;
    }
    return nullptr;
}

// The platforms the bot may still bounce on.
std::vector<Span> landingPlaces(const GamePlayScene& scene)
{
    std::vector<Span> places;
    for (const engine::Node* child : scene.getPlayLayer()->getChildren()) {
        const auto* platform = dynamic_cast<const Platform*>(child);
        if (platform == nullptr || platform->getType() == Platform::SPIKY || !platform->isVisible()) continue;
        const engine::PhysicsBody* const body = platform->getPhysicsBody();
        if (body == nullptr || body->isRemovedFromWorld()) continue;
        places.push_back(outlineSpan(*platform));
    }
    return places;
}

// Where enemies and pickups are, by their centres.
std::vector<engine::Vec2> positionsTagged(const GamePlayScene& scene, int tag)
{
    std::vector<engine::Vec2> found;
    for (const engine::Node* child : scene.getPlayLayer()->getChildren()) {
        if (child->getTag() == tag && child->isVisible()) found.push_back(child->getPosition());
    }
    return found;
}

} // namespace

ClimbAutopilot::ClimbAutopilot(std::string dataDir, std::string log, unsigned int randomSeed)
    : dataDirectory(std::move(dataDir)), hostLog(std::move(log)), seed(randomSeed)
{

}

ClimbAutopilot::Result ClimbAutopilot::play(long long maxFrames)
{
    // As the desktop program starts headless, in the same order.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(std::string(SKYPLINK_BINARY_DIR) + "/assets");
    files.setWritablePath(dataDirectory);
    engine::seedRandom(seed);
    engine::View::setDefaultFrameSize({540.0f, 960.0f});
    setHostServices(std::make_unique<desktop::DesktopHostServices>(files.getWritablePath(), hostLog));
    std::unique_ptr<engine::Application> app = createApplication();
    desktop::Lifecycle lifecycle(*app);
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(nullptr);

    if (app->applicationDidFinishLaunching()) {
        for (long long frame = 0; frame < maxFrames && phase != Phase::OVER; ++frame) {
            // A tap or the back key is let go before the frame after it.
            if (tapPending) engine::input::touchEnded(0, {static_cast<float>(tapX), static_cast<float>(tapY)});
            if (backPending) engine::input::keyReleased(engine::KeyCode::BACK);
            tapPending = false;
            backPending = false;
            decide(frame, runningGamePlay());
            const engine::View* const view = director.getView();
            if (view != nullptr && view->isAccelerometerEnabled() && !lifecycle.isInBackground()) {
                engine::input::acceleration(static_cast<double>(tilt), 0.0, -1.0);
            }
            engine::TextureCache::getInstance().waitForAsyncLoads();
            director.runFrame(FRAME_TIME);
            result.frames = frame + 1;
            if (director.isEndRequested()) break;
        }
    }
    director.reset();
    engine::AudioEngine::getInstance().close();
    setHostServices(nullptr);
    return result;
}

void ClimbAutopilot::decide(long long frame, const GamePlayScene* scene)
{
    if (scene == nullptr) return;
    if (scene->getAtmosphereIndex() != lastAtmosphere) {
        lastAtmosphere = scene->getAtmosphereIndex();
        result.atmospheres.emplace_back(frame, lastAtmosphere);
    }
    result.score = scene->getScore();
    if (scene->getPowerUpType() != 0) result.powerUpTaken = true;
    const RunState state = scene->getRunState();

    switch (phase) {
    case Phase::HOME:
        if (frame == CLOSE_DAILY_BONUS_FRAME) {
            engine::input::keyPressed(engine::KeyCode::BACK);
            backPending = true;
            result.script += std::to_string(frame) + " back\n";
        }
        if (frame == PLAY_FRAME) tap(frame, PLAY_BUTTON_X, PLAY_BUTTON_Y);
        if (state != HOME) phase = Phase::CLIMBING;
        break;
    case Phase::CLIMBING:
        if (state == READY && !launched) {
            tap(frame, LAUNCH_TAP_X, LAUNCH_TAP_Y);
            launched = true;
        }
        if (state == LOADING && launched) {
            // Left the level: the next one is being built.
            launched = false;
            ++levelsEntered;
            setTilt(frame, 0.0f);
        }
        if (state == PLAYING) {
            if (result.playingFrom == 0) result.playingFrom = frame;
            if (scene->getScore() > bestScore || levelsEntered > 0) {
                bestScore = scene->getScore();
                lastClimb = frame;
            }
            if (frame - lastClimb > STALLED_FRAMES) {
                phase = Phase::OVER;
                break;
            }
            steer(frame, *scene);
            if (levelsEntered > 0 && ++playingInNewLevel >= NEW_LEVEL_PLAY_FRAMES) {
                result.transitionPassed = true;
                phase = Phase::FALLING;
            }
        }
        if (state == HIT || state == FALLEN || state == GAME_OVER) phase = Phase::FALLING;
        break;
    case Phase::FALLING:
        if (state == PLAYING) steer(frame, *scene);
        if (state == FALLEN) result.fell = true;
        if (state == GAME_OVER && ++overFrames >= OVERLAY_FRAMES) phase = Phase::OVER;
        break;
    case Phase::OVER:
        break;
    }
}

void ClimbAutopilot::steer(long long frame, const GamePlayScene& scene)
{
    const Bot* const bot = scene.getBot();
    if (bot == nullptr || bot->getPhysicsBody() == nullptr) return;
    const Span botSpan = outlineSpan(*bot);
    const float x = bot->getPositionX();
    const float feet = botSpan.bottom;
    const float vy = bot->getPhysicsBody()->getVelocity().y;
    const std::vector<Span> places = landingPlaces(scene);
    float targetX = x;

    if (phase == Phase::CLIMBING) {
        // The highest platform the bot can still come down on; one with a pickup on it, or with no
        // enemy over it, is worth more.
        const float apex = vy > 0.0f ? feet + vy * vy / (2.0f * GRAVITY) : feet;
        const std::vector<engine::Vec2> pickups = positionsTagged(scene, GamePlayScene::TAG_POWERUP);
        const std::vector<engine::Vec2> enemies = positionsTagged(scene, GamePlayScene::TAG_ENEMY);
        float best = std::numeric_limits<float>::lowest();
        for (const Span& place : places) {
            if (place.top > apex - 15.0f || place.top < feet - 1500.0f) continue;
            const float middle = (place.left + place.right) / 2.0f;
            float worth = place.top;
            for (const engine::Vec2& pickup : pickups) {
                if (std::fabs(pickup.x - middle) < 120.0f && pickup.y > place.top && pickup.y < place.top + 120.0f) worth += PICKUP_BONUS;
            }
            for (const engine::Vec2& enemy : enemies) {
                if (std::fabs(enemy.x - middle) < 200.0f && enemy.y > place.top - 100.0f && enemy.y < place.top + 450.0f) worth -= ENEMY_PENALTY;
            }
            if (worth > best) {
                best = worth;
                targetX = middle;
            }
        }
    } else {
        // As far as can be from every platform below.
        float widest = -1.0f;
        for (float candidate = 70.0f; candidate <= SCREEN_WIDTH - 70.0f; candidate += 20.0f) {
            float nearest = std::numeric_limits<float>::max();
            for (const Span& place : places) {
                if (place.top > feet || place.top < feet - 2500.0f) continue;
                const float away = std::max({place.left - candidate, candidate - place.right, 0.0f});
                nearest = std::min(nearest, away);
            }
            if (nearest > widest) {
                widest = nearest;
                targetX = candidate;
            }
        }
    }
    const float wanted = std::clamp((targetX - x) / 120.0f, -1.0f, 1.0f);
    setTilt(frame, std::round(keepClear(scene, wanted) * TILT_STEPS) / TILT_STEPS);
}

void ClimbAutopilot::tap(long long frame, int x, int y)
{
    engine::input::touchBegan(0, {static_cast<float>(x), static_cast<float>(y)});
    tapPending = true;
    tapX = x;
    tapY = y;
    result.script += std::to_string(frame) + " tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

void ClimbAutopilot::setTilt(long long frame, float value)
{
    if (value == tilt) return;
    tilt = value;
    char line[64];
    std::snprintf(line, sizeof line, "%lld tilt %.6f\n", frame, static_cast<double>(value));
    result.script += line;
}

float ClimbAutopilot::keepClear(const GamePlayScene& scene, float wanted)
{
    // Where each enemy is and how fast it goes, from its place a frame ago.
    struct Moving {
        engine::Vec2 position;
        engine::Vec2 velocity;
    };
    std::vector<Moving> enemies;
    std::map<const engine::Node*, engine::Vec2> seen;
    for (const engine::Node* child : scene.getPlayLayer()->getChildren()) {
        const auto* enemy = dynamic_cast<const Enemy*>(child);
        if (enemy == nullptr || !enemy->getAlive()) continue;
        const auto before = enemyPositions.find(enemy);
        const engine::Vec2 velocity = before == enemyPositions.end() ? engine::Vec2{} : (enemy->getPosition() - before->second) / FRAME_TIME;
        enemies.push_back({enemy->getPosition(), velocity});
        seen[enemy] = enemy->getPosition();
    }
    enemyPositions = seen;
    std::vector<Span> spikes;
    for (const engine::Node* child : scene.getPlayLayer()->getChildren()) {
        const auto* platform = dynamic_cast<const Platform*>(child);
        if (platform != nullptr && platform->getType() == Platform::SPIKY) spikes.push_back(outlineSpan(*platform));
    }
    // The wing flies through everything; the horn kills enemies.
    if (scene.getPowerUpType() == 1) return wanted;
    if (scene.getPowerUpType() == 2) enemies.clear();

    // The bot's path for a tilt over the next moments: the world runs at its physics speed.
    const Bot* const bot = scene.getBot();
    const engine::Vec2 start = bot->getPosition();
    const float vy = bot->getPhysicsBody()->getVelocity().y;
    const float feetBelowOrigin = start.y - outlineSpan(*bot).bottom;
    const auto closest = [&](float candidate) {
        float nearest = std::numeric_limits<float>::max();
        float previousFeet = start.y - feetBelowOrigin;
        for (float t = 0.025f; t <= SPIKES_LOOKAHEAD; t += 0.025f) {
            const float worldTime = PHYSICS_SPEED * t;
            // Leaving one side brings the bot in at the other.
            float botX = start.x + candidate * TILT_SPEED * t;
            const float span = SCREEN_WIDTH + 124.0f;
            while (botX < -62.0f) botX += span;
            while (botX > SCREEN_WIDTH + 62.0f) botX -= span;
            const engine::Vec2 botAt{botX, start.y + vy * worldTime - 0.5f * GRAVITY * worldTime * worldTime};
            if (t <= ENEMIES_LOOKAHEAD) {
                for (const Moving& enemy : enemies) nearest = std::min(nearest, (enemy.position + enemy.velocity * t - botAt).length());
            }
            // Coming down onto spikes between the last moment and this one.
            const float feet = botAt.y - feetBelowOrigin;
            const bool falling = vy - GRAVITY * worldTime < 0.0f;
            for (const Span& spike : spikes) {
                if (falling && feet <= spike.top + 5.0f && previousFeet >= spike.top - 5.0f && botX > spike.left - 70.0f &&
                    botX < spike.right + 70.0f) {
                    nearest = 0.0f;
                }
            }
            previousFeet = feet;
        }
        return nearest;
    };
    // The nearest tilt to the one wanted that keeps clear; with none, the one that keeps furthest.
    float best = wanted;
    float bestDistance = closest(wanted);
    if (bestDistance > CLEARANCE) return wanted;
    bool clear = false;
    for (float candidate = -1.0f; candidate <= 1.0f; candidate += 0.125f) {
        const float distance = closest(candidate);
        const bool candidateClear = distance > CLEARANCE;
        if (candidateClear && (!clear || std::fabs(candidate - wanted) < std::fabs(best - wanted))) {
            best = candidate;
            clear = true;
        } else if (!clear && distance > bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}
