#pragma once

#include "game/app/HostServices.h"

#include <cstdio>
#include <string>

namespace desktop {

class HostCommands;

// The host services of the desktop game, simulated so that every feature can be played: the
// social network connects at once with a local profile, shares and tweets succeed, a rewarded
// video is always ready and pays after a short viewing, and the push setting is kept. Friends'
// scores come from FRIENDS_FILE in the data folder when there is one (a JSON array of
// {"id", "score", "name"}); otherwise the player is alone on the list. Answers arrive on the main
// thread at the start of a later frame, as a phone's host would deliver them.
//
// With a log file, every call the game makes is appended to it as one line, in call order: the
// host method's name, then its argument ("updateScore 120", "trackEvent Video Watched").
class DesktopHostServices : public HostServices {
public:
    static constexpr const char* FRIENDS_FILE = "friends-scores.json";
    // The host's own state (login, push setting), kept apart from the game's store.
    static constexpr const char* STATE_FILE = "host-services.plist";
    static constexpr const char* PROFILE_ID = "local-player";
    static constexpr const char* PROFILE_NAME = "Player";
    // Game-clock seconds a simulated video plays before it pays.
    static constexpr float VIDEO_SECONDS = 3.0f;
    // What getOS answers: not 2, so invitations fall back to a share.
    static constexpr int DESKTOP_OS = 3;

    // `dataDirectory` ends with '/'. An empty `logFile` logs nothing.
    DesktopHostServices(std::string dataDirectory, const std::string& logFile);
    ~DesktopHostServices() override;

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

private:
    void log(const std::string& line);
    void loadState();
    void saveState() const;
    std::string ownScoreList() const;

    std::string dataDirectory;
    std::FILE* logFile = nullptr;
    bool connected = false;
    bool pushNotificationsEnabled = true;
    bool videoPlaying = false;
    int bestScore = 0;
};

// The script commands that play the host's answers: "host giveCoins TYPE AMOUNT",
// "host userInfo ID NAME", "host friendsScore JSON" (JSON without spaces).
void addHostCallbackCommands(HostCommands& commands);

} // namespace desktop
