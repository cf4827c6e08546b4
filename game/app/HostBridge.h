#pragma once

// The calls the game makes to the host application. All are fire-and-forget; the host answers
// asynchronous requests through the handlers below.
int NbGetOS();
void NbUpdateScore(int best);
void NbFBShareScore(int score);
void NbFBShare();
void NbTweet();
void NbFBConnect();
void NbFBLogout();
void NbFBRefreshFriendsScore();
// Invites friends where the host can, shares the game otherwise.
void NbFBinvite();
void NbWatchVideoAd();
bool NbIsFBConnected();
bool NbIsVideoAdReady();
bool NbIsPushNotificationsEnabled();
void NbSetPushNotificationsEnabled(bool enabled);
void NbKeepScreenOn(bool on);
void NbTrackEvent(const char* text);

// The native callbacks of the host, delivered on the main thread. Arguments come from outside:
// null or unknown values change nothing.
// "shareFB", "tweet": the one-time reward; "connectFB": logged in; "watchVideoAd": a completed
// video pays 20 orbs; "freePush": `amount` orbs.
void handleGiveCoins(const char* type, int amount);
void handleUserInfo(const char* fbId, const char* name);
void handleFBFriendsScore(const char* json);
