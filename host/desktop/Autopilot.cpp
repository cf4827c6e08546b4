/*
 * Drives the game one frame at a time. It finds the game scene under the running scene and notes
 * any change of run state. Then at most one handler acts for that state, with a tap, the back key
 * or a tilt. Inputs are paced by counting frames in the state, since the last input, and for which
 * a node has stood settled. The field read while playing is kept, because a strike shows only once
 * the state has changed. On the game-over overlay the run is reported, and then comes another run
 * or the end of the program.
 */
#include "host/desktop/Autopilot.h"

#include "host/desktop/Script.h"
#include "host/desktop/ScriptPlayer.h"

#include "game/gameplay/GamePlayScene.h"
#include "game/screens/HomeLayer.h"
#include "game/ui/GameOverLayer.h"
#include "game/ui/KDialog.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <utility>

namespace desktop {
namespace {

// A player takes a moment to see a screen before tapping it.
constexpr int SETTLE_FRAMES = 20;
// A tap or key that changed nothing is tried again after this many frames.
constexpr int RETRY_FRAMES = 90;
// A run that has not climbed for this many frames is stuck below a crumbled step: the bot lets
// itself fall, as a player would give up.
constexpr int LONGEST_STANDSTILL = 1800;
// Where the launch tap lands, as a share of the screen: clear of the buttons at the top.
constexpr float LAUNCH_TAP_X = 0.5f;
constexpr float LAUNCH_TAP_Y = 0.4f;
// An enemy this close to the bot's box (in a frame's motion) when it is struck is what struck it.
constexpr float STRIKE_REACH = 30.0f;

// Looks at direct children only and returns the first of the wanted dynamic type. A null parent
// gives null, so a lookup that failed can be passed straight on.
template <typename Wanted>
Wanted* findChild(const engine::Node* parent)
{
    if (parent == nullptr) return nullptr;
    for (engine::Node* const child : parent->getChildren()) {
        if (auto* const found = dynamic_cast<Wanted*>(child)) return found;
    }
    return nullptr;
}

} // namespace

Autopilot::Autopilot(ScriptPlayer& scriptInput, std::optional<long long> runs, RunReport runReport)
    : input(scriptInput), runsWanted(runs), report(std::move(runReport))
{
}

void Autopilot::beforeFrame(float frameTime)
{
    // Cleared first, so that only a frame that reaches play tilts the device; every early return
    // leaves it level.
    tilt = 0.0f;
    const engine::Scene* const running = engine::Director::getInstance().getRunningScene();
    const GamePlayScene* const scene = findChild<GamePlayScene>(running);
    if (scene == nullptr) {
        // Forgetting the scene makes the next game scene start afresh, even one allocated at the
        // same address.
        watchedScene = nullptr;
        return;
    }
    // Comes before noteState, so the first state seen in a scene is taken as it is and not counted
    // as a change.
    if (running != watchedScene) startWatching(running, scene->getRunState());
    noteState(scene->getRunState());
    ++framesSinceInput;
    // A visible dialog takes the whole turn, even while it is still moving in.
    if (closeDialog(*scene)) return;

    switch (state) {
    case HOME:
        pressPlay(*scene);
        break;
    case READY:
        if (framesInState >= SETTLE_FRAMES) launch();
        break;
    case PLAYING:
        play(*scene, frameTime);
        break;
    case PAUSED:
        if (framesInState >= SETTLE_FRAMES) pressBack();
        break;
    case GAME_OVER:
        finishRun(*scene);
        break;
    default:
        break;
    }
}

void Autopilot::play(const GamePlayScene& scene, float frameTime)
{
    if (scene.getScore() > bestScore) {
        bestScore = scene.getScore();
        framesWithoutClimb = 0;
    } else {
        ++framesWithoutClimb;
    }
    const int powerUp = scene.getPowerUpType();
    // Counts when the type turns nonzero or changes: 0, 2, 2, 3, 0 over five frames adds two.
    // Another pickup of the type already held adds nothing.
    if (powerUp != 0 && powerUp != lastPowerUp) ++powerUpsTaken;
    lastPowerUp = powerUp;
    lastField = reader.read(scene, frameTime);
    const bool givingUp = framesWithoutClimb >= LONGEST_STANDSTILL;
    // Must come before end is set, so that only the first frame of giving up is kept. GAVE_UP then
    // stays the run's end, even if the score rises again and steering resumes.
    if (givingUp && end != End::GAVE_UP) givenUpField = lastField;
    if (givingUp) end = End::GAVE_UP;
    const Steering::Plan plan = givingUp ? steering.letGo(lastField) : steering.steer(lastField);
    tilt = plan.tilt;
}

Autopilot::End Autopilot::strikeCause() const
{
    const engine::Rect bot{lastField.bot.x - Steering::BOT_HALF_WIDTH, lastField.bot.y - Steering::BOT_HALF_HEIGHT,
                           2.0f * Steering::BOT_HALF_WIDTH, 2.0f * Steering::BOT_HALF_HEIGHT};
    for (const FieldObject& object : lastField.objects) {
        if (object.kind != FieldObject::Kind::ENEMY) continue;
        // Grown on all four sides: an enemy 40 wide at x 200 is tested from 170 to 270.
        const engine::Rect near{object.box.origin.x - STRIKE_REACH, object.box.origin.y - STRIKE_REACH,
                                object.box.size.width + 2.0f * STRIKE_REACH, object.box.size.height + 2.0f * STRIKE_REACH};
        if (near.intersectsRect(bot)) return End::ENEMY;
    }
    return End::SPIKES;
}

void Autopilot::startWatching(const engine::Scene* scene, RunState current)
{
    watchedScene = scene;
    state = current;
    framesInState = 0;
    framesSettled = 0;
    settling = nullptr;
    // As if the last input were long past, so the first one need not wait out RETRY_FRAMES.
    framesSinceInput = RETRY_FRAMES;
    levelChanges = 0;
    bestScore = 0;
    framesWithoutClimb = 0;
    // Cleared nowhere else, so each watched scene gives at most one report.
    runNoted = false;
    powerUpsTaken = 0;
    lastPowerUp = 0;
    end = End::FELL;
    lastField = PlayField{};
    givenUpField = PlayField{};
    reader.forget();
    steering = Steering{};
}

void Autopilot::noteState(RunState current)
{
    if (current == state) {
        ++framesInState;
        return;
    }
    if (state == PLAYING && current == LOADING) ++levelChanges;
    // play runs only in PLAYING, so lastField still shows the frame before the hit. A run already
    // given up keeps that cause.
    if (state == PLAYING && current == HIT && end != End::GAVE_UP) end = strikeCause();
    state = current;
    framesInState = 0;
    framesSettled = 0;
    framesSinceInput = RETRY_FRAMES;
    // A new level holds new objects: nothing seen before tells how they move.
    reader.forget();
}

bool Autopilot::closeDialog(const GamePlayScene& scene)
{
    const engine::ColorLayer* const fadingLayer = scene.getFadingLayer();
    const KDialog* const dialog = fadingLayer != nullptr ? KDialog::getTopDialog(*fadingLayer) : nullptr;
    if (dialog == nullptr || !dialog->isVisible()) return false;
    // The back key goes out only once the dialog has settled; until then the caller is still told
    // to wait.
    if (isSettled(dialog)) pressBack();
    return true;
}

void Autopilot::pressPlay(const GamePlayScene& scene)
{
    const HomeLayer* const home = findChild<HomeLayer>(&scene);
    const engine::Node* const play = home != nullptr ? home->getChildByTag(HomeLayer::TAG_PLAY) : nullptr;
    // isSettled is false for null, so a missing home layer or button needs no check of its own.
    if (isSettled(play)) tap(*play);
}

void Autopilot::launch()
{
    // While the game stays READY the tap is repeated every RETRY_FRAMES frames.
    if (framesSinceInput < RETRY_FRAMES) return;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    tapAt(visible.width * LAUNCH_TAP_X, visible.height * LAUNCH_TAP_Y);
}

void Autopilot::finishRun(const GamePlayScene& scene)
{
    const GameOverLayer* const overlay = dynamic_cast<const GameOverLayer*>(scene.getChildByName(GameOverLayer::NAME));
    if (overlay == nullptr) return;
    // Reported as soon as the overlay exists, without waiting for its button, and only once
    // although this runs every frame.
    if (!runNoted) {
        runNoted = true;
        ++runsFinished;
        const RunResult result{overlay->getRunValue(GameOverLayer::GAME_SCORE),
                               overlay->getRunValue(GameOverLayer::EARNED_ORBS), levelChanges, powerUpsTaken, end,
                               end == End::GAVE_UP ? givenUpField : lastField};
        if (report) report(runsFinished, result);
    }
    const engine::Node* const playAgain = overlay->getChildByTag(GameOverLayer::TAG_PLAY_AGAIN);
    if (!isSettled(playAgain)) return;
    // Checked only after a finished run, so a limit of 0 still plays one. Without a limit the bot
    // always plays again.
    if (runsWanted && runsFinished >= *runsWanted) {
        engine::Director::getInstance().end();
        return;
    }
    tap(*playAgain);
}

// Has to be asked every frame about the same node, since the count lives in members shared by all
// callers. The first look at a node gives 0, so a node that is steady from the start passes on the
// 21st look. Another node, or one unsettled frame, starts the count again.
bool Autopilot::isSettled(const engine::Node* node)
{
    const bool settled = node != nullptr && node->isVisible() && node->getDisplayedOpacity() == 255 &&
                         node->getNumberOfRunningActions() == 0;
    framesSettled = settled && node == settling ? framesSettled + 1 : 0;
    settling = node;
    return framesSettled >= SETTLE_FRAMES && framesSinceInput >= RETRY_FRAMES;
}

void Autopilot::tap(const engine::Node& node)
{
    const engine::Size& size = node.getContentSize();
    // The centre is in the node's own coordinates, while the tap needs a place in the world.
    const engine::Vec2 centre = node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    tapAt(centre.x, centre.y);
}

void Autopilot::tapAt(float x, float y)
{
    ScriptEvent event;
    event.type = ScriptEvent::Type::TAP;
    event.x = x;
    event.y = y;
    input.deliver(event);
    framesSinceInput = 0;
}

void Autopilot::pressBack()
{
    // Checked here as well, because the PAUSED state calls this without going through isSettled.
    if (framesSinceInput < RETRY_FRAMES) return;
    ScriptEvent event;
    event.type = ScriptEvent::Type::BACK;
    input.deliver(event);
    framesSinceInput = 0;
}

} // namespace desktop
