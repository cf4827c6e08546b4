#pragma once

#include <memory>
#include <string>
#include <vector>

// What the host application offers the game: one operation per method of the host helper class,
// named as there. Each host (the phone's JNI bridge, the desktop program, the tests' recorder)
// implements it and installs itself with `setHostServices`. Every call is made on the main thread
// and returns at once; answers come back later through the native callbacks of HostBridge.h.
class HostServices {
public:
    HostServices() = default;
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;
    virtual ~HostServices() = default;

    // 2 when the host can show a social-network invite dialog.
    virtual int getOS() = 0;
    virtual void updateScore(int best) = 0;
    virtual void shareScoreFB(int score) = 0;
    virtual void shareFB() = 0;
    virtual void tweet() = 0;
    virtual void connectFB() = 0;
    virtual void logoutFB() = 0;
    virtual void refreshFBFriendsScore() = 0;
    virtual void inviteFB() = 0;
    virtual void watchVideoAd() = 0;
    virtual bool isFBConnected() = 0;
    virtual bool isVideoAdReady() = 0;
    virtual bool isPushNotificationsEnabled() = 0;
    virtual void setPushNotificationsEnabled(bool enabled) = 0;
    virtual void keepScreenOn(bool on) = 0;
    virtual void trackEvent(const std::string& text) = 0;
    // The languages the player prefers, most preferred first ("de", "pt_BR"). Both hosts read the
    // system's list through the engine, so this is the one operation with a body of its own.
    virtual std::vector<std::string> getPreferredLanguages();
};

// Installs the host (null removes it). Without one every call does nothing, the queries answer
// false and `getOS` 0, as when the host cannot be reached.
void setHostServices(std::unique_ptr<HostServices> services);
HostServices* getHostServices();
