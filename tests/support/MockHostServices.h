#pragma once

#include "game/app/HostServices.h"

#include <string>
#include <vector>

namespace testsupport {

// Stands in for the host application: records every call the game makes, in order, one line each
// ("shareFB", "updateScore 120", "trackEvent Video Watched"), and answers the queries with the
// values a test sets. The host's answers are the handlers of game/app/HostBridge.h, which tests
// call directly or through the helpers below.
class MockHostServices : public HostServices {
public:
    // Installs a fresh recorder as the game's host; it stays installed until replaced.
    static MockHostServices& install();

    int os = 0;
    bool fbConnected = false;
    bool videoAdReady = true;
    bool pushNotificationsEnabled = false;
    // What the player's device prefers; none unless a test sets them.
    std::vector<std::string> preferredLanguages;
    std::vector<std::string> calls;

    void giveCoins(const char* type, int amount) const;
    void responseUserInfo(const char* fbId, const char* name) const;
    void responseFriendsScore(const char* json) const;

    int getOS() override;
    void updateScore(int best) override;
    void shareScoreFB(int score) override;
    void shareFB() override;
    void tweet() override;
    void connectFB() override;
    void logoutFB() override;
    void refreshFBFriendsScore() override;
    void inviteFB() override;
    void watchVideoAd() override;
    bool isFBConnected() override;
    bool isVideoAdReady() override;
    bool isPushNotificationsEnabled() override;
    void setPushNotificationsEnabled(bool enabled) override;
    void keepScreenOn(bool on) override;
    void trackEvent(const std::string& text) override;
    std::vector<std::string> getPreferredLanguages() override;
};

} // namespace testsupport
