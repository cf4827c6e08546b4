/*
 * Turns the host's answers into calls on the KvoGame singleton, once null pointers have been
 * turned away. Rewards are told apart by the text of type, and amount counts only for "freePush":
 * there -5 matches no branch, while 0 still reaches addOrbs.
 */
#include "game/app/HostBridge.h"
#include "game/app/KvoGame.h"
#include "game/app/Notifications.h"

#include <cstring>

void handleGiveCoins(const char* type, int amount)
{
    if (type == nullptr) return;
    KvoGame* game = KvoGame::getInstance();
    if (std::strcmp(type, "shareFB") == 0) {
        game->setFbShareSuccess();
    } else if (std::strcmp(type, "connectFB") == 0) {
        game->setFBLoginSuccess();
    } else if (std::strcmp(type, "tweet") == 0) {
        game->setTweetSuccess();
    } else if (std::strcmp(type, "watchVideoAd") == 0) {
        // The reward is fixed here and amount is ignored. addOrbs has returned before the event is
        // triggered.
        constexpr int VIDEO_REWARD = 20;
        game->addOrbs(VIDEO_REWARD, true);
        game->triggerEvent(WATCH_VIDEO_SUCCESS_NOTIFICATION);
        NbTrackEvent("Video Watched");
    } else if (std::strcmp(type, "freePush") == 0 && amount >= 0) {
        // Free orbs never take any away, whatever the host sends.
        game->addOrbs(amount, true);
    }
}

void handleUserInfo(const char* fbId, const char* name)
{
    if (fbId == nullptr || name == nullptr) return;
    KvoGame::getInstance()->setUserInfo(fbId, name);
}

void handleFBFriendsScore(const char* json)
{
    if (json == nullptr) return;
    KvoGame::getInstance()->handleFBFriendsScore(json);
}
