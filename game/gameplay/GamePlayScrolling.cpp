#include "game/gameplay/GamePlayScene.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/objects/Bot.h"
#include "game/ui/KvoLabel.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {

// One point of score per this many points of climb.
constexpr float POINTS_PER_SCORE = 100.0f;
// Parallax objects appear once the score has passed this.
constexpr int PARALLAX_FROM_SCORE = 10;
constexpr std::size_t MAX_PARALLAX_OBJECTS = 2;
constexpr int Z_PARALLAX = 3;
constexpr float PARALLAX_GAP = 50.0f;
constexpr float PARALLAX_SPREAD_SCREENS = 0.75f;
constexpr const char* STAR_FIELD_PICTURE = "parallax-star-free-float.png";
constexpr int MIN_STARS_IN_FIELD = 2;
constexpr int MAX_STARS_IN_FIELD = 5;

constexpr int ATMOSPHERE_COUNT = 6;
constexpr int LAST_ATMOSPHERE = ATMOSPHERE_COUNT - 1;
constexpr int Z_GRADIENT = 1;
constexpr float SKY_CHANGE_TIME = 1.0f;
constexpr const char* BACKGROUND_NAME = "bg";
constexpr const char* GRADIENT_NAME = "gradient";
constexpr const char* OLD_GRADIENT_NAME = "gradient-old";

// Points per second of the bottom cloud rows and the star bands.
constexpr float BACK_CLOUDS_SPEED = 8.0f;
constexpr float FRONT_CLOUDS_SPEED = 12.0f;
constexpr float STAR_BANDS_SPEED = 4.0f;

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The host hears once a run of each of these scores it passes, however far one step climbs.
constexpr int TRACKED_SCORES[] = {100, 200, 300, 500, 700};

} // namespace

void GamePlayScene::updateGameLayerPosition(float)
{
    if (bot == nullptr) return;
    // The camera keeps the bot at or below the middle of the screen and never follows it down.
    const float target = visibleSize.height / 2.0f - bot->getPositionY();
    if (target < cameraOffset) {
        const float previous = cameraOffset;
        cameraOffset = target;
        playLayer->setPositionY(target);
        updateElevation();
        if (score > PARALLAX_FROM_SCORE) moveParallaxLayer(target - previous);
    }
    if (atmosphereIndex < LAST_ATMOSPHERE && score >= atmosphereThresholds[static_cast<std::size_t>(atmosphereIndex)]) {
        changeAtmosphereBackground(-1);
    }
}

void GamePlayScene::updateElevation()
{
    // Between the transition line and the next level the climb does not count.
    if (inTransition) return;
    const int newHeight = static_cast<int>(-cameraOffset / POINTS_PER_SCORE);
    height = newHeight;
    score += height - previousHeight;
    previousHeight = height;
    if (score < 0) score = 0;
    for (const int tracked : TRACKED_SCORES) {
        if (tracked <= highestTrackedScore || tracked > score) continue;
        highestTrackedScore = tracked;
        NbTrackEvent(("Score " + std::to_string(tracked) + " Reached").c_str());
    }
    scoreLabel->setString(std::to_string(score));
}

void GamePlayScene::moveParallaxLayer(float dy)
{
    if (parallaxList.size() < MAX_PARALLAX_OBJECTS) {
        const std::string& picture = parallaxNames[static_cast<std::size_t>(randomInt(0, static_cast<int>(parallaxNames.size()) - 1))];
        if (contains(picture, "star") || starsOnly == 1) {
            createStarsParallaxObject(STAR_FIELD_PICTURE);
        } else {
            createCloudParallaxObject(picture);
        }
    }
    // Half the camera's speed: the sky behind the level is further away.
    const float move = dy * game->getParallaxLayerSpeed();
    const RefVector<Sprite> objects = parallaxList;
    for (Sprite* const object : objects) {
        object->setPositionY(object->getPositionY() + move);
        if (object->getPositionY() < -object->getContentSize().height) {
            object->removeFromParentAndCleanup(true);
            parallaxList.eraseObject(object);
        }
    }
}

float GamePlayScene::nextParallaxObjectY() const
{
    const float screenHeight = visibleSize.height;
    if (parallaxList.empty()) return screenHeight;
    const Sprite* const last = parallaxList.back();
    const float base = last->getPositionY() + last->getContentSize().height + PARALLAX_GAP;
    return std::max(screenHeight, randomReal(base, base + PARALLAX_SPREAD_SCREENS * screenHeight));
}

void GamePlayScene::createCloudParallaxObject(const std::string& picture)
{
    Sprite* const cloud = Sprite::create(picture);
    if (cloud == nullptr) return;
    cloud->setAnchorPoint({0.0f, 0.0f});
    const float room = visibleSize.width - cloud->getContentSize().width;
    float x = 0.0f;
    if (!contains(picture, "left")) x = contains(picture, "right") ? room : randomReal(0.0f, std::max(room, 0.0f));
    cloud->setPosition(x, nextParallaxObjectY());
    addChild(cloud, Z_PARALLAX);
    parallaxList.pushBack(cloud);
}

void GamePlayScene::createStarsParallaxObject(const std::string& picture)
{
    // A screen-sized holder of a few stars; it draws nothing itself.
    Sprite* const field = Sprite::create();
    field->setTextureRect({0.0f, 0.0f, visibleSize.width, visibleSize.height});
    field->setOpacity(0);
    field->setCascadeOpacityEnabled(false);
    field->setAnchorPoint({0.0f, 0.0f});
    field->setPosition(0.0f, nextParallaxObjectY());
    addChild(field, Z_PARALLAX);
    parallaxList.pushBack(field);

    const int stars = randomInt(MIN_STARS_IN_FIELD, MAX_STARS_IN_FIELD);
    for (int i = 0; i < stars; ++i) {
        Sprite* const star = Sprite::create(picture);
        if (star == nullptr) return;
        const Size& size = star->getContentSize();
        const float x = randomReal(0.0f, std::max(visibleSize.width - size.width, 0.0f));
        const float y = randomReal(0.0f, std::max(visibleSize.height - size.height, 0.0f));
        star->setPosition(x, y);
        field->addChild(star);
    }
}

void GamePlayScene::changeAtmosphereBackground(int level)
{
    // -1: the next atmosphere; otherwise the number of the level entered (from 1), the last
    // atmosphere holding from level 6 on.
    if (level == -1) {
        atmosphereIndex = (atmosphereIndex + 1) % ATMOSPHERE_COUNT;
    } else {
        atmosphereIndex = std::clamp(level - 1, 0, LAST_ATMOSPHERE);
    }
    const std::size_t index = static_cast<std::size_t>(atmosphereIndex);

    if (Node* const background = getChildByName(BACKGROUND_NAME)) {
        background->stopAllActions();
        background->runAction(TintTo::create(SKY_CHANGE_TIME, backgroundColors[index].rgb()));
    }

    const Color4B& start = gradientColors[index];
    GradientLayer* const gradient = GradientLayer::create(start, {255, 255, 255, start.a}, {0.0f, 1.0f});
    gradient->setContentSize(visibleSize);
    addChild(gradient, Z_GRADIENT);
    gradient->setOpacity(0);
    gradient->runAction(FadeIn::create(SKY_CHANGE_TIME));

    if (Node* const old = getChildByName(GRADIENT_NAME)) {
        // An old gradient still fading in fades out from where it got to.
        old->stopAllActions();
        old->runAction(Sequence::create({FadeOut::create(SKY_CHANGE_TIME), RemoveSelf::create()}));
        old->setName(OLD_GRADIENT_NAME);
    }
    gradient->setName(GRADIENT_NAME);
}

void GamePlayScene::moveCloudsAndStars(float dt)
{
    const float screenWidth = visibleSize.width;
    for (int i = 0; i < cloudCount; ++i) {
        backClouds[i]->setPositionX(backClouds[i]->getPositionX() + BACK_CLOUDS_SPEED * dt);
        frontClouds[i]->setPositionX(frontClouds[i]->getPositionX() - FRONT_CLOUDS_SPEED * dt);
    }
    // Each row closes up into an endless band: a cloud that has left on one side comes back in
    // beside its neighbour on the other.
    for (int i = 0; i < cloudCount; ++i) {
        Sprite* const back = backClouds[i];
        if (back->getPositionX() > screenWidth) {
            back->setPositionX(backClouds[(i + 1) % cloudCount]->getPositionX() - back->getContentSize().width);
        }
        Sprite* const front = frontClouds[i];
        if (front->getPositionX() <= -front->getContentSize().width) {
            const Sprite* const neighbour = frontClouds[(i + cloudCount - 1) % cloudCount];
            front->setPositionX(neighbour->getPositionX() + neighbour->getContentSize().width);
        }
    }
    for (Sprite* const band : starBands) band->setPositionX(band->getPositionX() + STAR_BANDS_SPEED * dt);
    for (int k = 0; k < STAR_BAND_COUNT; ++k) {
        Sprite* const band = starBands[k];
        const Sprite* const other = starBands[(k + 1) % STAR_BAND_COUNT];
        if (band->getPositionX() > band->getContentSize().width) {
            band->setPositionX(other->getPositionX() - other->getContentSize().width);
        }
    }
}
