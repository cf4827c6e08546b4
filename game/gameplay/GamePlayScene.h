#pragma once

#include "game/gameplay/RunState.h"
#include "game/gameplay/ShowingMode.h"
#include "game/objects/PowerUp.h"
#include "game/ui/KLayer.h"

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/RefVector.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Bot;
class KvoLabel;
class LevelHelper;
class Orb;
class Platform;
class StageHelper;

namespace engine {
struct Acceleration;
class Event;
class Layer;
class PhysicsBody;
class PhysicsContact;
class PhysicsWorld;
class Scene;
class Sprite;
} // namespace engine

// The hub of the game: the home screen is shown on top of it, runs are played in it, and the
// overlays and dialogs are its children. A screen (KLayer) in a scene with a physics world, which
// it steps itself; it owns the camera, the per-frame step, the input, the run's state machine and
// the head-up display. Its code is split by concern over the files of game/gameplay.
//
// Coordinates are design points; W and H are the visible width and height.
class GamePlayScene : public KLayer {
public:
    // Node tags by which contacts are recognised.
    enum TAG_PHYSICS {
        TAG_PLATFORM = 100,
        TAG_BOT = 101,
        TAG_ENEMY = 102,
        TAG_POWERUP = 103,
        TAG_ORB = 105,
        TAG_GROUND = 106,
        TAG_LAUNCH_MOUND = 107,
        TAG_TRANSITION_LAYER = 108,
    };
    // Click tags of the head-up display; the scene layer itself is a tap anywhere.
    enum CLICK_TAG {
        TAG_SCENE_LAYER = 0,
        TAG_PAUSE_BUTTON = 1,
        TAG_ORB_ICON = 2,
        TAG_ORBS_LABEL = 3,
    };
    static constexpr const char* LAUNCH_CLOUDS_NAME = "launch-clouds";
    // Half the bot's width: where it leaves one side of the screen and comes in at the other.
    static constexpr float BOT_HALF_WIDTH = 62.0f;

    // A scene with a physics world that the layer steps, holding the layer; null when the layer
    // cannot be made.
    static engine::Scene* createScene(ShowingMode mode);
    static GamePlayScene* create(ShowingMode mode);

    ~GamePlayScene() override;

    bool init() override;
    void onEnter() override;
    // The per-frame step.
    void update(float dt) override;

    using KLayer::onEventClick;
    void onEventClick(int tag, const engine::Vec2& point) override;
    void onEventNotification(const std::string& name) override;
    void onBackButtonPressed() override;
    // P presses the pause button; Return and Space the main button.
    engine::Node* getButtonForKey(engine::KeyCode key) override;
    // The play field itself: a tap anywhere launches the bot from the mound.
    engine::Node* getMainButton() override;

    void onEventAcceleration(const engine::Acceleration& acceleration, engine::Event& event);
    // Only while playing (pausing) and paused (resuming); otherwise nothing.
    void onPauseGame();
    void onResumeGame();
    void showMainMenu();
    // The bot for a level, above the screen, in the play layer.
    void loadBot();

    // --- Level streaming (GamePlayStreaming.cpp) -----------------------------------------------
    // Level n is built from the data of level min(n, 6), its stages stacked from the stage offset
    // upwards; `first` marks the first level of a run or of a transition, whose first two stages
    // lose their enemies and hang half a screen high until the rebound drops them.
    void loadLevel(int level, bool first);
    // The objects of one stage map and the power-ups due in it.
    void loadStage(int dataLevel, int stage);
    void loadPlatform(int dataLevel, int stage, int layer, int object);
    void loadEnemy(int dataLevel, int stage, int layer, int object);
    void loadOrb(int dataLevel, int stage, int layer, int object);
    // On a static or breaking platform of the stage with room above it; without room the
    // power-up is due in the next stage.
    void loadPowerUp(PowerUp::TYPE type);
    // A free place of that size standing on the n-th static or breaking platform of the stage
    // loaded last (lowest first) or on the next one up that has room; nothing when none has.
    std::optional<engine::Rect> generatePlaceForPowerup(const engine::Size& size, int n) const;
    // The cloud band at the top of the loaded levels, with the line that leads to the next level.
    void createCloudTranstionRegion();
    bool onBotContactWithTransitionLayer(engine::PhysicsContact& contact);
    void startNewLevel(float unused);
    void preloadNewLevel();
    void clearOldLevelInfo();

    // --- Run start (GamePlayRunStart.cpp) ------------------------------------------------------
    void preloadLevelsOnStart();
    void showSplash(float duration, bool withBot);
    void showStartingAnimation(float unused);
    // Drops the objects of the rebound list back to their places, bouncing.
    void showObjectsReboundAnimation(float delay);
    bool onBotContactWithLaunchMound(engine::PhysicsContact& contact);
    void onStartGame();
    void onStartPlay();
    // Once per installation.
    void showTiltInstructions();

    // --- What the streaming tests read -----------------------------------------------------------
    const engine::RefVector<engine::Node>& getCurrentStageObjects() const { return currentStageObjects; }
    const engine::RefVector<engine::Node>& getReboundList() const { return reboundList; }
    const engine::RefVector<Orb>& getStageOrbs() const { return stageOrbs; }
    // The stage index of the level being built at which the power-up is due (-1: none).
    int getPowerupStageNumber(PowerUp::TYPE type) const;
    int getAtmosphereThreshold(int index) const { return atmosphereThresholds.at(index); }
    bool isRewardPending() const { return rewardPending; }
    bool isInTransition() const { return inTransition; }

    // --- Contacts (GamePlayContacts.cpp) -------------------------------------------------------
    // Every meeting of the bot with something is decided here, inside the physics step: the
    // contact goes to the handler of the object the bot touched. Each handler answers false, so
    // bodies pass through one another and only the handlers act.
    bool onContactBegin(engine::PhysicsContact& contact);
    // One node is the bot and the other carries the tag.
    static bool isBotContactWithObject(const engine::Node* a, const engine::Node* b, int tag);
    // Landing from above while playing bounces the bot at the platform's hit velocity (spikes
    // strike it); not while rising faster than a landing, nor with the wing.
    bool onContactBotWithPlatform(engine::PhysicsContact& contact);
    // The horn kills the enemy, the wing flies through, anything else strikes the bot.
    bool onContactBotWithEnemy(engine::PhysicsContact& contact);
    bool onContactBotWithPowerUp(engine::PhysicsContact& contact);
    // Collected; with the magnet the orb flies into the bot first.
    bool onContactBotWithOrb(engine::PhysicsContact& contact);
    // The ground below the screen: falling onto it while playing ends the run after the world has
    // rushed up past the bot; a struck bot ends it at once.
    bool onContactBotWithGround(engine::PhysicsContact& contact);

    // --- Power-ups (GamePlayPowerUps.cpp) ------------------------------------------------------
    // Marks the wing's climb on the bot.
    static constexpr int WING_CLIMB_ACTION_TAG = 1000;
    // The pickup's power for its duration; one that is active ends first.
    void activatePowerUp(PowerUp* pickup);
    void deactivateCurrentPowerUp();
    // The clock of the active power-up, every frame of play: the warning 1.5 s before its end,
    // then the end.
    void updatePowerUpClock(float dt);
    // The magnet's big contact bodies for every orb of the stages loaded, or their own again.
    void setOrbsPhysicsBodyBigger(bool bigger);
    // The glow around the screen flashes `times` times, 0.3 s each.
    void showScreenGlowEffect(int times);

    // --- Scrolling (GamePlayScrolling.cpp) -----------------------------------------------------
    // The camera: only ever climbs with the bot, carrying the score, the parallax and the sky.
    void updateGameLayerPosition(float dt);
    // The score from the height climbed, shown on the score label.
    void updateElevation();
    // The parallax objects move by half of `dy`; at most two exist, new ones come from above.
    void moveParallaxLayer(float dy);
    void createCloudParallaxObject(const std::string& picture);
    void createStarsParallaxObject(const std::string& picture);
    // -1: the next atmosphere; otherwise the atmosphere of that level number (from 1).
    void changeAtmosphereBackground(int level);
    // The bottom cloud rows and the star bands drift sideways, endlessly.
    void moveCloudsAndStars(float dt);

    // --- Run end (GamePlayRunEnd.cpp) ----------------------------------------------------------
    // The run's result, stored once and in one write the moment the bot is struck or falls: the
    // orbs collected, the achievements and day streak it earns, its score in the high-score list
    // and the count of finished runs. Later calls do nothing; what follows only shows it, so no
    // tap of the player's, and no kill, can lose part of a run.
    void recordRun();
    // Shows the orbs collected in the run flying to the orb counter (recording the run first if
    // that is still due), then the game-over overlay as the last one lands (at once when there
    // are none).
    void awardCollectedOrbs(float unused);
    // Pays a reward platform's orbs, flying from `point` in the play layer.
    void awardUnlockedOrbs(const engine::Vec2& point);
    // Ends the run once (recording it if that is still due); later calls do nothing. With payNow
    // the collected orbs fly to the counter at once.
    void onEndGame(bool payNow);
    // The game-over overlay with the run's score and orbs, the found hat's announcement, and a
    // request for the friends' latest scores.
    void showGameOver(float unused);
    // The markers of the best scores within the levels loaded: the friends' scores while logged
    // in and saved, the player's own best otherwise.
    void loadHighScores();

    // --- Achievements (GamePlayAchievements.cpp) -----------------------------------------------
    // What the run has earned, once at its end; `nowSeconds` (since 1970) counts the day played.
    void checkAchievements();
    void checkAchievements(std::int64_t nowSeconds);

    // --- What the overlays and tests read ------------------------------------------------------
    ShowingMode getShowingMode() const { return showingMode; }
    RunState getRunState() const { return runState; }
    void setRunState(RunState state) { runState = state; }
    float getTilt() const { return tilt; }
    float getPhysicsSpeed() const { return physicsSpeed; }
    engine::PhysicsWorld* getPhysicsWorld() const { return physicsWorld; }
    engine::Layer* getPlayLayer() const { return playLayer; }
    Bot* getBot() const { return bot; }
    KvoLabel* getOrbsLabel() const { return orbsLabel; }
    KvoLabel* getScoreLabel() const { return scoreLabel; }
    int getScore() const { return score; }
    float getCameraOffset() const { return cameraOffset; }
    int getAtmosphereIndex() const { return atmosphereIndex; }
    const engine::RefVector<engine::Sprite>& getParallaxList() const { return parallaxList; }
    // 0 while none is active.
    int getPowerUpType() const { return powerUpType; }
    int getOrbsCollected() const { return orbsCollected; }
    int getJumpyBounces() const { return jumpyBounces; }
    int getBreakingBounces() const { return breakingBounces; }
    bool isHatFound() const { return hatFound; }

private:
    explicit GamePlayScene(ShowingMode mode);

    static constexpr int CLOUD_COUNT = 3;
    static constexpr int STAR_BAND_COUNT = 2;

    void createBackground();
    void createBottomClouds();
    void createStarBands();
    void createHeadUpDisplay();
    void moveBotSideways(float dx, float lift);
    void cullObjectFarBelow();
    float nextParallaxObjectY() const;
    // Orb sprites carrying the portions fly from `start` (in this layer) to the orb icon, the
    // counter stepping up from `total` as each lands. The seconds until the last one has landed.
    float flyOrbsToCounter(int total, const std::vector<int>& portions, const engine::Vec2& start, int zOrder);
    // A score marker in the sky where the score will read `markerScore`, its text starting at x.
    void addScoreMarker(const std::string& text, float x, int markerScore, bool ownScore);

    // Level streaming and run start.
    void liftOpeningStages();
    static int GamePlayScene::* powerupStageNumber(PowerUp::TYPE type);
    // The stage's static and breaking platforms, lowest first.
    std::vector<Platform*> getPowerupPlatforms() const;
    // True when an object of the stage, other than the platform under it, overlaps the place.
    bool isPlaceTaken(const engine::Rect& place, const engine::Node* standingOn) const;
    void createGround();
    engine::Node* createLaunchMound();
    void placeBelowLaunchMound(engine::Node* mound);
    void riseOntoLaunchMound(engine::Node* mound);
    // False when the saucer cannot be shown.
    bool showSaucerIntro();

    ShowingMode showingMode;
    RunState runState = INTRO;
    float tilt = 0.0f;
    engine::PhysicsWorld* physicsWorld = nullptr;
    engine::PhysicsBody* botBody = nullptr;
    float physicsSpeed = 0.0f;
    engine::Sprite* backClouds[CLOUD_COUNT] = {};
    engine::Sprite* frontClouds[CLOUD_COUNT] = {};
    engine::Sprite* starBands[STAR_BAND_COUNT] = {};
    int cloudCount = CLOUD_COUNT;
    engine::Layer* playLayer = nullptr;
    float cameraOffset = 0.0f;
    Bot* bot = nullptr;
    KvoLabel* orbsLabel = nullptr;
    KvoLabel* scoreLabel = nullptr;
    int score = 0;
    // The highest of the scores the host hears of that the run has passed.
    int highestTrackedScore = 0;
    int height = 0;
    int previousHeight = 0;
    engine::Sprite* orbIcon = nullptr;
    int orbsCollected = 0;
    int bonusOrbs = 0;
    bool runRecorded = false;
    // The orb balance before the run's orbs were paid, where the counter's climb starts.
    int balanceBeforePayout = 0;
    int wingUses = 0;
    int hornUses = 0;
    int magnetUses = 0;
    int jumpyBounces = 0;
    int breakingBounces = 0;
    StageHelper* stageHelper;
    LevelHelper* levelHelper;
    int powerUpType = 0;
    float powerUpDuration = 0.0f;
    float powerUpElapsed = 0.0f;
    engine::RefVector<Orb> stageOrbs;
    const std::vector<engine::Color4B> gradientColors;
    const std::vector<engine::Color4B> backgroundColors;
    int atmosphereIndex = 0;
    const std::vector<std::string> parallaxNames;
    engine::RefVector<engine::Sprite> parallaxList;
    int starsOnly = 0;
    engine::RefVector<engine::Node> currentStageObjects;
    int orbMagnetStageNumber = 0;
    int hornStageNumber = 0;
    int wingStageNumber = 0;
    std::vector<int> atmosphereThresholds;
    int hatSlot = 0;
    int wingedEnemyCounter = -1;
    bool hatFound = false;
    engine::RefVector<engine::Node> reboundList;
    bool rewardPending = false;
    bool inTransition = false;
};
