#pragma once

// Every key the game persists through KUserDefault, with the value a fresh install reads.
namespace storedkey {

constexpr const char* ORBS = "orbs";                                    // integer, 0
constexpr const char* SOUND_VOLUME = "sound-volume";                    // float, 0.5
constexpr const char* MUSIC_VOLUME = "music-volume";                    // float, 0.5
constexpr const char* LOCAL_LANGUAGE = "local-language";                // string, "en"
constexpr const char* EQUIPED_ITEM = "equiped-item";                    // string, "" (none)
constexpr const char* UNLOCKED_ITEM_PREFIX = "unlocked-item-";          // + accessory id: bool, false
constexpr const char* ACHIEVEMENT_PREFIX = "achievement-";              // + id without spaces: bool, false
constexpr const char* HIGH_SCORE_LIST = "high-score-list";              // string (JSON), ""
constexpr const char* TOTAL_ENEMIES_KILLED = "total-enemies-killed";    // integer, 0
constexpr const char* TOTAL_GAME_OVER = "total-game-over";              // integer, 0
constexpr const char* FB_SHARED = "fb-shared";                          // bool, false
constexpr const char* TWEETED = "tweeted";                              // bool, false
constexpr const char* FB_USER = "fb-user";                              // bool, false
constexpr const char* USER_FB_ID = "user-fbId";                         // string, ""
constexpr const char* USER_NAME = "user-name";                          // string, "You"
constexpr const char* TILT_INSTRUCTIONS_SEEN = "brief-tilt-instructions-seen";                // bool, false
constexpr const char* DAILY_BONUS_LAST_PLAYED_TIME = "daily-bonus-last-played-time";          // seconds, 0
constexpr const char* DAILY_BONUS_CONSECUTIVE_DAYS = "daily-bonus-played-consecutive-days";   // 0 to 7, 0
constexpr const char* DAILY_BONUS_OWED_DAY = "daily-bonus-owed-day";                          // 0 to 7, 0 (none)
constexpr const char* LAST_GAME_PLAYED_TIME = "last-game-played-time";                        // seconds, 0
constexpr const char* GAME_PLAYED_CONSECUTIVE_DAYS = "game-played-consecutive-days";          // integer, 0

} // namespace storedkey
