/*
 * Brings up the screens that carry text, each as a named function that can be run in any language
 * and screen shape. An entry starts a fresh scene, finds the screen object in it, opens a dialog
 * or overlay where needed and lets time run until the picture stands still. If a screen or dialog
 * cannot be made, the helpers show nothing further and report no error, so a caller sees only what
 * is on screen.
 */
#include "LanguageScreens.h"

#include "game/app/KvoGame.h"
#include "game/gameplay/GamePlayScene.h"
#include "game/screens/AchieveScene.h"
#include "game/screens/Bonus.h"
#include "game/screens/DailyBonus.h"
#include "game/screens/GetOrbs.h"
#include "game/screens/ItemUnlocked.h"
#include "game/screens/Leaderboard.h"
#include "game/screens/Settings.h"
#include "game/screens/ShopScene.h"
#include "game/ui/GameOverLayer.h"
#include "game/ui/Info.h"
#include "game/ui/NoVideo.h"
#include "game/ui/PauseLayer.h"
#include "game/ui/QuitNow.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ListView.h"

#include "support/HeadlessDriver.h"

namespace {

// Long enough for every pop-in, fly-in and fade to settle.
constexpr double SETTLE_SECONDS = 1.0;

// Has to come before screenOfRunningScene, which asks the director for the scene started here.
void runScene(engine::Scene* scene)
{
    engine::Director::getInstance().runWithScene(scene);
    testsupport::runFrames(1);
}

// Expects the screen to be the first child of its scene. Gives null without a scene, without
// children or when that child is of another type, so callers check the result.
template <typename Screen>
Screen* screenOfRunningScene()
{
    const engine::Scene* const scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<Screen*>(scene->getChildren().front());
}

GamePlayScene* enterGamePlay(ShowingMode mode)
{
    runScene(GamePlayScene::createScene(mode));
    return screenOfRunningScene<GamePlayScene>();
}

// A dialog of the home screen, popped in.
template <typename Dialog, typename... Arguments>
void showOnHome(Arguments... arguments)
{
    // The extra arguments follow the parent layer: showOnHome<DailyBonus>(3) calls
    // DailyBonus::createDialog(layer, 3).
    GamePlayScene* const scene = enterGamePlay(SHOW_HOME);
    if (scene == nullptr) return;
    if (Dialog* const dialog = Dialog::createDialog(scene->getFadingLayer(), arguments...)) dialog->show();
    testsupport::runSeconds(SETTLE_SECONDS);
}

void showRun(const std::function<void(GamePlayScene&)>& over)
{
    // Set before the scene is made. The setting sits on the shared KvoGame object and outlasts
    // this call.
    KvoGame::getInstance()->setShowUFO(false);
    GamePlayScene* const scene = enterGamePlay(SHOW_NEW_RUN);
    // Time runs twice: first for the run itself to settle, so that `over` opens its overlay on a
    // scene at rest, then for the overlay.
    testsupport::runSeconds(SETTLE_SECONDS);
    if (scene != nullptr) over(*scene);
    testsupport::runSeconds(SETTLE_SECONDS);
}

void showShopPopup(const std::string& itemId)
{
    runScene(ShopScene::createScene());
    // The dialog is opened one frame after the shop, and the single wait below covers both.
    if (ShopScene* const shop = screenOfRunningScene<ShopScene>()) shop->showShopActionDialog(itemId);
    testsupport::runSeconds(SETTLE_SECONDS);
}

void showAchievements(bool scrolledToTheEnd)
{
    runScene(AchieveScene::createScene());
    testsupport::runSeconds(SETTLE_SECONDS);
    AchieveScene* const screen = screenOfRunningScene<AchieveScene>();
    // The jump is made after the wait, on a settled list, and takes one more frame to show.
    if (screen != nullptr && screen->getList() != nullptr && scrolledToTheEnd) screen->getList()->jumpToBottom();
    testsupport::runFrames(1);
}

} // namespace

const std::vector<std::string>& shippedLanguages()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> languages{"en", "de", "es", "fr", "it", "pt", "nl", "pl", "tr", "ru", "uk"};
    return languages;
}

const std::vector<ScreenShape>& screenShapesToCheck()
{
    // Both shapes are 400 points wide and differ in height: 534 / 400 is about 4:3 and 710 / 400
    // about 16:9. A layout is thus checked at the two ends of the range.
    static const std::vector<ScreenShape> shapes{{"least-tall", SCREEN_4_3, 400, 534}, {"tallest", SCREEN_16_9, 400, 710}};
    return shapes;
}

const std::vector<TextScreen>& textScreens()
{
    // Building the table runs none of the entries. Each one starts its own scene when called, so
    // they can be run in any order. The item id is wrapped in std::string because the helper's
    // template would otherwise deduce a char pointer.
    static const std::vector<TextScreen> screens{
        {"daily-bonus", [] { showOnHome<DailyBonus>(3); }},
        {"bonus", [] { showOnHome<Bonus>(); }},
        {"get-orbs", [] { showOnHome<GetOrbs>(); }},
        {"item-unlocked", [] { showOnHome<ItemUnlocked>(std::string("moundhat")); }},
        {"leaderboard", [] { showOnHome<Leaderboard>(); }},
        {"settings", [] { showOnHome<Settings>(); }},
        {"info", [] { showOnHome<Info>(); }},
        {"no-video", [] { showOnHome<NoVideo>(); }},
        {"run-start", [] { showRun([](GamePlayScene&) {}); }},
        {"pause", [] { showRun([](GamePlayScene& scene) {
             if (PauseLayer* const overlay = PauseLayer::create()) overlay->show(&scene);
         }); }},
        {"quit-now", [] { showRun([](GamePlayScene& scene) {
             if (QuitNow* const dialog = QuitNow::createDialog(scene.getFadingLayer())) dialog->show();
         }); }},
        {"game-over", [] { showRun([](GamePlayScene& scene) {
             // Score and orbs are handed in, so the labels show a five-digit and a three-digit
             // number without a run being played to its end.
             if (GameOverLayer* const overlay = GameOverLayer::create()) {
                 overlay->show(&scene, {{GameOverLayer::GAME_SCORE, 12345}, {GameOverLayer::EARNED_ORBS, 678}});
             }
         }); }},
        {"shop", [] {
             runScene(ShopScene::createScene());
             testsupport::runSeconds(SETTLE_SECONDS);
         }},
        {"shop-item-for-sale", [] { showShopPopup("crown"); }},
        {"shop-item-with-feature", [] { showShopPopup("chefhat"); }},
        {"shop-item-hidden", [] { showShopPopup("moundhat"); }},
        {"achievements-top", [] { showAchievements(false); }},
        {"achievements-end", [] { showAchievements(true); }},
    };
    return screens;
}
