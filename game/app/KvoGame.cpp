#include "game/app/KvoGame.h"

#include "game/app/DailyReward.h"
#include "game/app/HostBridge.h"
#include "game/app/KUserDefault.h"
#include "game/app/Notifications.h"
#include "game/app/StoredKeys.h"

#include "engine/audio/AudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

KvoGame* instance = nullptr;

// A stored volume is outside input: anything but a number from 0 to 1 reads as the default.
float storedVolume(const KUserDefault& store, const char* key)
{
    constexpr float DEFAULT_VOLUME = 0.5f;
    const float volume = store.getFloatForKey(key, DEFAULT_VOLUME);
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : DEFAULT_VOLUME;
}

// A stored count goes up by one unless it is already the most a store holds: an edited or damaged
// store may hold that.
int oneMore(int count)
{
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

std::string achievementKey(const std::string& id)
{
    std::string key = storedkey::ACHIEVEMENT_PREFIX;
    std::copy_if(id.begin(), id.end(), std::back_inserter(key), [](char c) { return c != ' '; });
    return key;
}

} // namespace

KvoGame* KvoGame::getInstance()
{
    if (instance == nullptr) {
        auto* game = new (std::nothrow) KvoGame();
        if (game == nullptr) return nullptr;
        // Set before the loaders run, so they may come back to getInstance.
        instance = game;
        game->init();
    }
    return instance;
}

KvoGame::KvoGame()
    : currentMusic(engine::AudioEngine::INVALID_AUDIO_ID)
    , previousMusic(engine::AudioEngine::INVALID_AUDIO_ID)
    , currentBotSound(engine::AudioEngine::INVALID_AUDIO_ID)
    , store(KUserDefault::getInstance())
{
    orbs = store->getIntegerForKey(storedkey::ORBS, 0);
    soundVolume = storedVolume(*store, storedkey::SOUND_VOLUME);
    musicVolume = storedVolume(*store, storedkey::MUSIC_VOLUME);
    loadGameControlVariables();
}

KvoGame::~KvoGame()
{
    // Finish callbacks of effects still playing must not reach a game state that is gone.
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    for (const int id : playingSounds) audio.setFinishCallback(id, nullptr);
    if (instance == this) instance = nullptr;
}

void KvoGame::init()
{
    loadLanguage();
    loadShopItemsJSON();
    loadHighScoreList();
}

void KvoGame::loadGameControlVariables()
{
    tiltVelocityX = 25.0f;
    tiltVelocityYBoost = 0.0f;
    physicsSpeed = 4.2f;
    gravity = -98.0f;
    deadZoneControlMargin = 0.01f;
    parallaxLayerSpeed = 0.5f;
    orbVelocityBoost = 0.0f;
    powerupOrbDuration = 15.0f;
    powerupHornDuration = 15.0f;
    powerupWingDuration = 3.75f;
}

void KvoGame::addOrbs(int n, bool notify)
{
    const std::int64_t sum = static_cast<std::int64_t>(orbs) + n;
    orbs = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
    store->setIntegerForKey(storedkey::ORBS, orbs);
    store->flush();
    if (notify) triggerEvent(ORBS_CHANGED_NOTIFICATION);
}

int KvoGame::getTotalEnemiesKilled() const
{
    return store->getIntegerForKey(storedkey::TOTAL_ENEMIES_KILLED, 0);
}

void KvoGame::incrTotalEnemiesKilled()
{
    store->setIntegerForKey(storedkey::TOTAL_ENEMIES_KILLED, oneMore(getTotalEnemiesKilled()));
    store->flush();
    NbTrackEvent("Enemy Killed");
}

int KvoGame::getTotalgameOver() const
{
    return store->getIntegerForKey(storedkey::TOTAL_GAME_OVER, 0);
}

void KvoGame::incrTotalGameOver()
{
    store->setIntegerForKey(storedkey::TOTAL_GAME_OVER, oneMore(getTotalgameOver()));
    store->flush();
}

bool KvoGame::isFbShared() const
{
    return store->getBoolForKey(storedkey::FB_SHARED, false);
}

bool KvoGame::isTweeted() const
{
    return store->getBoolForKey(storedkey::TWEETED, false);
}

void KvoGame::setFbShareSuccess()
{
    payOneTimeReward(storedkey::FB_SHARED, FB_SHARE_SUCCESS_NOTIFICATION);
}

void KvoGame::setTweetSuccess()
{
    payOneTimeReward(storedkey::TWEETED, TWEET_SUCCESS_NOTIFICATION);
}

void KvoGame::payOneTimeReward(const char* paidFlagKey, const char* notification)
{
    if (store->getBoolForKey(paidFlagKey, false)) return;
    constexpr int REWARD = 50;
    {
        // The orbs and the flag in one write: a kill can never keep the orbs without the flag,
        // which would pay the host's next call again.
        const KUserDefault::Batch oneWrite;
        store->setBoolForKey(paidFlagKey, true);
        addOrbs(REWARD, true);
    }
    triggerEvent(notification);
}

void KvoGame::setFBLoginSuccess()
{
    store->setBoolForKey(storedkey::FB_USER, true);
    store->flush();
    triggerEvent(FB_CONNECT_NOTIFICATION);
    NbTrackEvent("Log-in Facebook");
}

void KvoGame::setUserInfo(const std::string& fbId, const std::string& name)
{
    store->setStringForKey(storedkey::USER_FB_ID, fbId);
    store->setStringForKey(storedkey::USER_NAME, name);
    store->flush();
}

std::string KvoGame::getUserName() const
{
    return store->getStringForKey(storedkey::USER_NAME, "You");
}

std::string KvoGame::getUserFBId() const
{
    return store->getStringForKey(storedkey::USER_FB_ID, "");
}

bool KvoGame::isTiltInstructionsSeen() const
{
    return store->getBoolForKey(storedkey::TILT_INSTRUCTIONS_SEEN, false);
}

void KvoGame::setTiltInstructionsSeen()
{
    store->setBoolForKey(storedkey::TILT_INSTRUCTIONS_SEEN, true);
    store->flush();
}

bool KvoGame::isAchievementUnlocked(const std::string& id) const
{
    return store->getBoolForKey(achievementKey(id), false);
}

void KvoGame::setAchievementUnlocked(const std::string& id)
{
    if (isAchievementUnlocked(id)) return;
    store->setBoolForKey(achievementKey(id), true);
    store->flush();
}

std::int64_t KvoGame::getCurrentTimeInSeconds()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() / 1000;
}

int KvoGame::checkDailyBonus()
{
    return checkDailyBonus(getCurrentTimeInSeconds());
}

int KvoGame::checkDailyBonus(std::int64_t nowSeconds)
{
    constexpr std::int64_t ONE_DAY = 86400;
    constexpr std::int64_t TWO_DAYS = 172800;
    const int owed = store->getIntegerForKey(storedkey::DAILY_BONUS_OWED_DAY, 0);
    // A day offered and never paid (the game went away with the dialog open) is offered again.
    if (owed >= 1 && owed <= DAILY_BONUS_DAYS) return owed;

    const std::int64_t last = store->getInteger64ForKey(storedkey::DAILY_BONUS_LAST_PLAYED_TIME, 0);
    int days = store->getIntegerForKey(storedkey::DAILY_BONUS_CONSECUTIVE_DAYS, 0);
    if (days < 0 || days > DAILY_BONUS_DAYS) days = 0;
    int result = 0;
    if (last == 0) {
        store->setInteger64ForKey(storedkey::DAILY_BONUS_LAST_PLAYED_TIME, nowSeconds);
        result = (days + 1) % (DAILY_BONUS_DAYS + 1);
        store->setIntegerForKey(storedkey::DAILY_BONUS_CONSECUTIVE_DAYS, result);
    } else {
        const std::int64_t elapsed = nowSeconds - last;
        if (elapsed < 0) {
            // The clock went back: the current day starts now, so a date once set far ahead
            // does not hold the bonus back until real time has caught up with it.
            store->setInteger64ForKey(storedkey::DAILY_BONUS_LAST_PLAYED_TIME, nowSeconds);
        } else if (elapsed < ONE_DAY) {
            return 0;
        } else if (elapsed >= TWO_DAYS) {
            store->setInteger64ForKey(storedkey::DAILY_BONUS_LAST_PLAYED_TIME, 0);
            store->setIntegerForKey(storedkey::DAILY_BONUS_CONSECUTIVE_DAYS, 0);
        } else {
            store->setInteger64ForKey(storedkey::DAILY_BONUS_LAST_PLAYED_TIME, nowSeconds);
            result = (days + 1) % (DAILY_BONUS_DAYS + 1);
            if (result == 0) result = 1;
            store->setIntegerForKey(storedkey::DAILY_BONUS_CONSECUTIVE_DAYS, result);
        }
    }
    // Owed in the same write that advances the day: no way out of the game loses the reward.
    if (result != 0) store->setIntegerForKey(storedkey::DAILY_BONUS_OWED_DAY, result);
    store->flush();
    return result;
}

int KvoGame::claimDailyBonus()
{
    const int owed = store->getIntegerForKey(storedkey::DAILY_BONUS_OWED_DAY, 0);
    if (owed < 1 || owed > DAILY_BONUS_DAYS) return 0;
    const int reward = DAY_BONUS[owed - 1];
    {
        // The orbs and the cleared debt land in one write: a kill leaves both or neither.
        const KUserDefault::Batch batch;
        store->setIntegerForKey(storedkey::DAILY_BONUS_OWED_DAY, 0);
        addOrbs(reward, false);
    }
    triggerEvent(ORBS_CHANGED_NOTIFICATION);
    return reward;
}

void KvoGame::triggerEvent(const std::string& name)
{
    // The receivers read a zero-terminated copy of the name, valid while the event is dispatched.
    std::vector<char> text(name.begin(), name.end());
    text.push_back('\0');
    engine::Director::getInstance().getEventDispatcher().dispatchCustomEvent(NOTIFICATION_EVENT, text.data());
}
