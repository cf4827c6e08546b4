#pragma once

// Notifications travel as the engine's custom event NOTIFICATION_EVENT; its user data is the
// notification's name as a zero-terminated string, valid while the event is dispatched.
constexpr const char* NOTIFICATION_EVENT = "NOTIFICATION";

constexpr const char* ORBS_CHANGED_NOTIFICATION = "ORBS_CHANGED_NOTIFICATION";
constexpr const char* FB_SHARE_SUCCESS_NOTIFICATION = "FB_SHARE_SUCCESS_NOTIFICATION";
constexpr const char* TWEET_SUCCESS_NOTIFICATION = "TWEET_SUCCESS_NOTIFICATION";
constexpr const char* WATCH_VIDEO_SUCCESS_NOTIFICATION = "WATCH_VIDEO_SUCCESS_NOTIFICATION";
constexpr const char* FB_CONNECT_NOTIFICATION = "FB_CONNECT_NOTIFICATION";
constexpr const char* SCORE_REFRESHED_NOTIFICATION = "SCORE_REFRESHED_NOTIFICATION";
constexpr const char* RESUME_PLAY_NOTIFICATION = "RESUME_PLAY_NOTIFICATION";
constexpr const char* PAUSE_PLAY_NOTIFICATION = "PAUSE_PLAY_NOTIFICATION";
