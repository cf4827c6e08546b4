/*
 * Moves the home screen: the endless scrolling of the waves, the fly-in and the fly-out. The
 * fly-in takes the positions set while building as its targets, shifts the nodes away and lets
 * tagged actions bring them back. onClickPlay stops just those tagged actions, starts the exit
 * from wherever each node then is, and at the end removes the layer and runs the play callback.
 * Both directions share the overshoot distances and the button order.
 */
#include "game/screens/HomeLayer.h"

#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;

namespace {

// Points per second; row 1 runs left.
constexpr float WAVE_SPEED[HomeLayer::WAVE_ROWS] = {22.0f, -27.0f, 32.0f};
// How long each row of waves takes to rise in or sink away: the front row is the quickest.
constexpr float WAVE_RISE_SECONDS[HomeLayer::WAVE_ROWS] = {0.4f, 0.2667f, 0.1333f};
constexpr float OVERSHOOT = 50.0f;
constexpr float SUN_OVERSHOOT = 100.0f;
// How far past the right edge of the visible area the sun's position lies before the fly-in and
// after the fly-out.
constexpr float SUN_OFF_SCREEN = 150.0f;
constexpr float BUTTON_POP_SCALE = 1.2f;
// The play button starts this many seconds after the other buttons, both coming in and going out.
constexpr float PLAY_BUTTON_LAG = 0.1333f;
// Marks the fly-in, which play cuts short.
constexpr int ENTER_ACTION_TAG = 6101;

// The height comes from the hit box that attchClickEventToMound added. It is 0 when there is no
// hit box or when the mound's slot gave no vertices.
float hitBoxHeight(const SkeletonNode& mound)
{
    const Node* const hitBox = mound.getChildByTag(HomeLayer::TAG_MOUND);
    return hitBox != nullptr ? hitBox->getContentSize().height : 0.0f;
}

// Tags the action so that onClickPlay can stop it alone; a mound's pending start of its idle sway
// carries no such tag and survives.
void runEnterAction(Node& node, Action* action)
{
    if (action == nullptr) return;
    action->setTag(ENTER_ACTION_TAG);
    node.runAction(action);
}

} // namespace

std::vector<Node*> HomeLayer::getScalingButtons() const
{
    std::vector<Node*> buttons;
    for (Node* const button : {static_cast<Node*>(achievementsButton), static_cast<Node*>(shopButton),
                               static_cast<Node*>(settingsButton), static_cast<Node*>(leaderboardButton),
                               static_cast<Node*>(playButton)}) {
        // A button that could not be made is left out, so the callers can use each entry without
        // testing it.
        if (button != nullptr) buttons.push_back(button);
    }
    return buttons;
}

void HomeLayer::scrollWaves(float dt)
{
    for (int row = 0; row < WAVE_ROWS; ++row) {
        for (Sprite* const wave : waveSprites[row]) {
            if (wave != nullptr) wave->setPositionX(wave->getPositionX() + WAVE_SPEED[row] * dt);
        }
        // Wrapping waits until both copies have moved in this step. Done in one pass, a copy could
        // be placed against a partner that has not moved yet, leaving the pair slightly out of
        // line.
        for (int i = 0; i < WAVES_PER_ROW; ++i) {
            Sprite* const wave = waveSprites[row][i];
            const Sprite* const partner = waveSprites[row][i == 0 ? WAVES_PER_ROW - 1 : i - 1];
            if (wave == nullptr || partner == nullptr) continue;
            const float width = wave->getContentSize().width;
            const float partnerWidth = partner->getContentSize().width;
            if (WAVE_SPEED[row] < 0.0f) {
                // With a width of 1000, a copy that reaches -999 is out on the left while its
                // partner stands near 0, so it goes to about 999 and keeps the one-point overlap.
                if (wave->getPositionX() <= -(width - WAVE_OVERLAP)) {
                    wave->setPositionX(partner->getPositionX() + partnerWidth - WAVE_OVERLAP);
                }
            } else if (wave->getPositionX() > width) {
                // With both waves 1000 wide, a copy that passes 1000 finds its partner just past 0
                // and goes to about -1000, directly to the left of it.
                wave->setPositionX(partner->getPositionX() - partnerWidth);
            }
        }
    }
}

void HomeLayer::showEnterAnimation()
{
    const float w = visibleSize.width;
    if (sun != nullptr) {
        // The resting place is read before the sun is moved away. For a width of 750 and a rest at
        // 510, it starts at 900, runs 490 left to 410 and swings 100 back to 510.
        const float sx = sun->getPositionX();
        sun->setPositionX(w + SUN_OFF_SCREEN);
        runEnterAction(*sun, Sequence::create({
                                 MoveBy::create(0.16f, {-(w - sx + SUN_OFF_SCREEN + SUN_OVERSHOOT), 0.0f}),
                                 MoveBy::create(0.12f, {SUN_OVERSHOOT, 0.0f}),
                             }));
    }

    for (Node* const button : getScalingButtons()) {
        button->setScale(0.0f);
        runEnterAction(*button, Sequence::create({
                                    DelayTime::create(button == playButton ? PLAY_BUTTON_LAG : 0.0f),
                                    ScaleTo::create(0.2667f, BUTTON_POP_SCALE),
                                    ScaleTo::create(0.1067f, 1.0f),
                                }));
    }

    if (logotype != nullptr) logotype->setAnimation(0, "enter", false);

    // Each mound rises from below the screen, overshoots and settles.
    for (SkeletonNode* const mound : mounds) {
        const float b = hitBoxHeight(*mound);
        const float y = mound->getPositionY();
        // A mound resting at 180 with a hit box 100 high starts at -50, rises 280 to 230 and drops
        // 50 back to 180.
        mound->setPositionY(-b / 2.0f);
        runEnterAction(*mound, Sequence::create({
                                   DelayTime::create(0.3333f + 0.1333f * randomReal(0.0f, 1.0f)),
                                   MoveBy::create(0.2667f, {0.0f, y + OVERSHOOT + b / 2.0f}),
                                   MoveBy::create(0.1067f, {0.0f, -OVERSHOOT}),
                               }));
    }

    for (int row = 0; row < WAVE_ROWS; ++row) {
        for (Sprite* const wave : waveSprites[row]) {
            if (wave == nullptr) continue;
            // A wave at 0 that is 200 high is lowered by 250 and raised by the same amount, so it
            // ends exactly where it stood.
            const float rise = wave->getPositionY() + OVERSHOOT + wave->getContentSize().height;
            wave->setPositionY(wave->getPositionY() - rise);
            runEnterAction(*wave, Sequence::create({
                                      DelayTime::create(0.2667f),
                                      MoveBy::create(WAVE_RISE_SECONDS[row], {0.0f, rise}),
                                  }));
        }
    }
}

void HomeLayer::onClickPlay()
{
    // Set before anything moves, so that taps and keys are ignored during the whole fly-out.
    leaving = true;
    NbTrackEvent("Game Started");
    const float w = visibleSize.width;

    if (sun != nullptr) {
        sun->stopAllActionsByTag(ENTER_ACTION_TAG);
        // A short swing to the left, then off to the right as far out as the fly-in started, where
        // no ray of it shows any more.
        const float sx = sun->getPositionX();
        // The position was read after the fly-in was stopped, so the way out ends at the same spot
        // from anywhere: with a width of 750, from 510 the sun goes to 410 and then 490 right to
        // 900.
        sun->runAction(Sequence::create({
            MoveBy::create(0.12f, {-SUN_OVERSHOOT, 0.0f}),
            MoveBy::create(0.16f, {w - sx + SUN_OFF_SCREEN + SUN_OVERSHOOT, 0.0f}),
        }));
    }

    // The help button never flew in, but it leaves with the others.
    std::vector<Node*> leavingButtons = getScalingButtons();
    if (Node* const help = getChildByName(HELP_BUTTON_NAME)) leavingButtons.push_back(help);
    for (Node* const button : leavingButtons) {
        button->stopAllActionsByTag(ENTER_ACTION_TAG);
        // The scale targets are absolute, so a button caught halfway through its fly-in carries on
        // from its present size and still ends at 0.
        button->runAction(Sequence::create({
            DelayTime::create(button == playButton ? PLAY_BUTTON_LAG : 0.0f),
            ScaleTo::create(0.1067f, BUTTON_POP_SCALE),
            ScaleTo::create(0.2667f, 0.0f),
        }));
    }

    if (logotype != nullptr) logotype->setAnimation(0, "exit", false);

    // Each mound hops and sinks below the screen.
    for (SkeletonNode* const mound : mounds) {
        mound->stopAllActionsByTag(ENTER_ACTION_TAG);
        // A mound at 180 with a hit box 100 high hops to 230 and sinks 280 to -50, the height from
        // which the fly-in would lift it.
        const float b = hitBoxHeight(*mound);
        const float y = mound->getPositionY();
        mound->runAction(Sequence::create({
            DelayTime::create(0.4f + 0.1333f * randomReal(0.0f, 1.0f)),
            MoveBy::create(0.1067f, {0.0f, OVERSHOOT}),
            MoveBy::create(0.2667f, {0.0f, -(y + OVERSHOOT + b / 2.0f)}),
        }));
    }

    for (int row = 0; row < WAVE_ROWS; ++row) {
        for (int i = 0; i < WAVES_PER_ROW; ++i) {
            Sprite* const wave = waveSprites[row][i];
            if (wave == nullptr) continue;
            wave->stopAllActionsByTag(ENTER_ACTION_TAG);
            const float baseY = waveSprites[0][i] != nullptr ? waveSprites[0][i]->getPositionY() : 0.0f;
            wave->runAction(Sequence::create({
                DelayTime::create(0.6f),
                MoveBy::create(WAVE_RISE_SECONDS[row], {0.0f, -(baseY + OVERSHOOT + wave->getContentSize().height)}),
            }));
        }
    }

    // The delay outlasts every exit above: the slowest waves finish after 0.6 + 0.4 = 1.0 seconds
    // and the last mound after about 0.91. A longer exit needs a larger PLAY_DELAY, or it is cut
    // off.
    runAction(Sequence::create({
        DelayTime::create(PLAY_DELAY),
        CallFunc::create([this] {
            // Removing the layer may release it; it stays alive until the run has been started.
            const RefPtr<HomeLayer> keep(this);
            game->stopAllSounds();
            hide();
            // The layer is already gone from the screen when the run starts. Calling an empty
            // std::function would throw, hence the test.
            if (playCallback) playCallback();
        }),
    }));
}
