/*
 * Forwards the game's requests to whichever HostServices is installed at the moment of the call.
 * Commands go through callHost, which drops them when there is no host, and queries go through
 * askHost, which then returns its fallback. The host is looked up anew each time, so no pointer is
 * kept here that a later setHostServices could leave dangling.
 */
#include "game/app/HostBridge.h"

#include "game/app/HostServices.h"

#include <string>

namespace {

template <typename Call>
void callHost(Call call)
{
    if (HostServices* host = getHostServices()) call(*host);
}

// Result is deduced from the fallback alone: 0 makes it int, false makes it bool, and the host's
// answer is converted to that type.
template <typename Query, typename Result>
Result askHost(Query query, Result fallback)
{
    HostServices* host = getHostServices();
    return host ? query(*host) : fallback;
}

} // namespace

int NbGetOS()
{
    return askHost([](HostServices& host) { return host.getOS(); }, 0);
}

void NbUpdateScore(int best)
{
    callHost([best](HostServices& host) { host.updateScore(best); });
}

void NbFBShareScore(int score)
{
    callHost([score](HostServices& host) { host.shareScoreFB(score); });
}

void NbFBShare()
{
    callHost([](HostServices& host) { host.shareFB(); });
}

void NbTweet()
{
    callHost([](HostServices& host) { host.tweet(); });
}

void NbFBConnect()
{
    callHost([](HostServices& host) { host.connectFB(); });
}

void NbFBLogout()
{
    callHost([](HostServices& host) { host.logoutFB(); });
    // Sent straight after the request, whatever its outcome.
    NbTrackEvent("Log-out Facebook");
}

void NbFBRefreshFriendsScore()
{
    callHost([](HostServices& host) { host.refreshFBFriendsScore(); });
}

void NbFBinvite()
{
    constexpr int OS_WITH_INVITE_DIALOG = 2;
    // Without a host NbGetOS gives 0, so the share branch is taken, and that request is dropped as
    // well.
    if (NbGetOS() == OS_WITH_INVITE_DIALOG) {
        callHost([](HostServices& host) { host.inviteFB(); });
    } else {
        NbFBShare();
    }
    NbTrackEvent("Invite friends");
}

void NbWatchVideoAd()
{
    callHost([](HostServices& host) { host.watchVideoAd(); });
}

bool NbIsFBConnected()
{
    return askHost([](HostServices& host) { return host.isFBConnected(); }, false);
}

bool NbIsVideoAdReady()
{
    return askHost([](HostServices& host) { return host.isVideoAdReady(); }, false);
}

bool NbIsPushNotificationsEnabled()
{
    return askHost([](HostServices& host) { return host.isPushNotificationsEnabled(); }, false);
}

void NbSetPushNotificationsEnabled(bool enabled)
{
    callHost([enabled](HostServices& host) { host.setPushNotificationsEnabled(enabled); });
}

void NbKeepScreenOn(bool on)
{
    callHost([on](HostServices& host) { host.keepScreenOn(on); });
}

void NbTrackEvent(const char* text)
{
    // trackEvent takes a std::string, which must not be built from a null pointer.
    if (text == nullptr) return;
    callHost([text](HostServices& host) { host.trackEvent(text); });
}
