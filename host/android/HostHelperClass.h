#pragma once

// The host application's helper class, in JNI's notation, and every static method of it the
// library calls. The library also implements the class's three native methods, so the host must
// keep this exact path. The JNI test looks each method up in the shipped class.
namespace android {

constexpr const char* HOST_HELPER_CLASS = "com/skyplink/host/HostHelper";

struct HostMethod {
    const char* name;
    const char* signature;
};

namespace host_method {
constexpr HostMethod GET_OS{"getOS", "()I"};
constexpr HostMethod UPDATE_SCORE{"updateScore", "(I)V"};
constexpr HostMethod SHARE_SCORE_FB{"shareScoreFB", "(I)V"};
constexpr HostMethod SHARE_FB{"shareFB", "()V"};
constexpr HostMethod TWEET{"tweet", "()V"};
constexpr HostMethod CONNECT_FB{"connectFB", "()V"};
constexpr HostMethod LOGOUT_FB{"logoutFB", "()V"};
constexpr HostMethod REFRESH_FB_FRIENDS_SCORE{"refreshFBFriendsScore", "()V"};
constexpr HostMethod INVITE_FB{"inviteFB", "()V"};
constexpr HostMethod WATCH_VIDEO_AD{"watchVideoAd", "()V"};
constexpr HostMethod IS_FB_CONNECTED{"isFBConnected", "()Z"};
constexpr HostMethod IS_VIDEO_AD_READY{"isVideoAdReady", "()Z"};
constexpr HostMethod IS_PUSH_NOTIFICATIONS_ENABLED{"IsPushNotificationsEnabled", "()Z"};
constexpr HostMethod SET_PUSH_NOTIFICATIONS_ENABLED{"SetPushNotificationsEnabled", "(Z)V"};
constexpr HostMethod KEEP_SCREEN_ON{"keepScreenOn", "(Z)V"};
constexpr HostMethod TRACK_EVENT{"trackEvent", "(Ljava/lang/String;)V"};
// Called by the game's main thread before each frame: the host's answers reach the game there.
constexpr HostMethod DELIVER_ANSWERS{"deliverAnswers", "()V"};
} // namespace host_method

constexpr HostMethod HOST_METHODS[] = {
    host_method::GET_OS,
    host_method::UPDATE_SCORE,
    host_method::SHARE_SCORE_FB,
    host_method::SHARE_FB,
    host_method::TWEET,
    host_method::CONNECT_FB,
    host_method::LOGOUT_FB,
    host_method::REFRESH_FB_FRIENDS_SCORE,
    host_method::INVITE_FB,
    host_method::WATCH_VIDEO_AD,
    host_method::IS_FB_CONNECTED,
    host_method::IS_VIDEO_AD_READY,
    host_method::IS_PUSH_NOTIFICATIONS_ENABLED,
    host_method::SET_PUSH_NOTIFICATIONS_ENABLED,
    host_method::KEEP_SCREEN_ON,
    host_method::TRACK_EVENT,
    host_method::DELIVER_ANSWERS,
};

} // namespace android
