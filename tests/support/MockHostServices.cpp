/*
 * Keeps the game's requests to its host as text lines in one shared list and plays the host's side
 * by passing a test's values on to the bridge's handlers. Queries answer from public fields that a
 * test can set, and commands append a line with their argument, if they have one. Install the
 * recorder before running the game code whose calls matter.
 */
#include "support/MockHostServices.h"

#include "game/app/HostBridge.h"

#include <memory>

namespace testsupport {

MockHostServices& MockHostServices::install()
{
    auto services = std::make_unique<MockHostServices>();
    // The reference is taken before the move, which leaves the pointer empty. Do not use it once
    // another host has been installed.
    MockHostServices& installed = *services;
    setHostServices(std::move(services));
    return installed;
}

void MockHostServices::giveCoins(const char* type, int amount) const { handleGiveCoins(type, amount); }
void MockHostServices::responseUserInfo(const char* fbId, const char* name) const { handleUserInfo(fbId, name); }
void MockHostServices::responseFriendsScore(const char* json) const { handleFBFriendsScore(json); }

int MockHostServices::getOS()
{
    calls.push_back("getOS");
    return os;
}

void MockHostServices::updateScore(int best) { calls.push_back("updateScore " + std::to_string(best)); }
void MockHostServices::shareScoreFB(int score) { calls.push_back("shareScoreFB " + std::to_string(score)); }
void MockHostServices::shareFB() { calls.push_back("shareFB"); }
void MockHostServices::tweet() { calls.push_back("tweet"); }
void MockHostServices::connectFB() { calls.push_back("connectFB"); }
void MockHostServices::logoutFB() { calls.push_back("logoutFB"); }
void MockHostServices::refreshFBFriendsScore() { calls.push_back("refreshFBFriendsScore"); }
void MockHostServices::inviteFB() { calls.push_back("inviteFB"); }
void MockHostServices::watchVideoAd() { calls.push_back("watchVideoAd"); }

bool MockHostServices::isFBConnected()
{
    calls.push_back("isFBConnected");
    return fbConnected;
}

bool MockHostServices::isVideoAdReady()
{
    calls.push_back("isVideoAdReady");
    return videoAdReady;
}

bool MockHostServices::isPushNotificationsEnabled()
{
    // Recorded with a capital I, unlike the method's name, so an expected list must spell it that
    // way.
    calls.push_back("IsPushNotificationsEnabled");
    return pushNotificationsEnabled;
}

void MockHostServices::setPushNotificationsEnabled(bool enabled)
{
    // The field changes too, so a later query answers with what the game last set.
    pushNotificationsEnabled = enabled;
    calls.push_back(std::string("SetPushNotificationsEnabled ") + (enabled ? "true" : "false"));
}

void MockHostServices::keepScreenOn(bool on) { calls.push_back(std::string("keepScreenOn ") + (on ? "true" : "false")); }
void MockHostServices::trackEvent(const std::string& text) { calls.push_back("trackEvent " + text); }
// Adds no line to the calls, unlike the other queries.
std::vector<std::string> MockHostServices::getPreferredLanguages() { return preferredLanguages; }

} // namespace testsupport
