#pragma once

#include "game/app/HostServices.h"

namespace android {

// The host services of the phone: each operation is a static method of the host helper class,
// called through JNI with the signature the host implements. A call that cannot be made (no VM,
// a missing method, an exception in the host) is logged and does nothing; queries then answer
// false and getOS 0.
class AndroidHostServices : public HostServices {
public:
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
};

// Lets the host helper class hand its waiting answers to the game: called on the game's main
// thread before each frame, since the native callbacks must run there.
void deliverHostAnswers();

} // namespace android
