#pragma once

#include "game/app/ScreenType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KUserDefault;

// The game's state across screens: the orb balance, lifetime counters and reward flags, settings,
// the tuning values of play, the string table, the accessory catalogue, the high-score list and the
// audio state. It is also the notification hub: `triggerEvent` reaches every screen on display.
// Created on first use, it lives until the process ends. Main thread only.
class KvoGame {
public:
    static KvoGame* getInstance();

    KvoGame(const KvoGame&) = delete;
    KvoGame& operator=(const KvoGame&) = delete;
    virtual ~KvoGame();

    // --- Accessors -----------------------------------------------------------------------------
    virtual SCREENTYPE getScreenType() const { return screenType; }
    virtual void setScreenType(SCREENTYPE type) { screenType = type; }
    // Whether the flying saucer opens the next run; only the first run after launch has it.
    virtual bool getShowUFO() const { return showUFO; }
    virtual void setShowUFO(bool show) { showUFO = show; }
    virtual float getTiltVelocityX() const { return tiltVelocityX; }
    virtual float getTiltVelocityYBoost() const { return tiltVelocityYBoost; }
    virtual float getPhysicsSpeed() const { return physicsSpeed; }
    virtual float getGravity() const { return gravity; }
    virtual float getDeadZoneControlMargin() const { return deadZoneControlMargin; }
    virtual float getParallaxLayerSpeed() const { return parallaxLayerSpeed; }
    virtual float getOrbVelocityBoost() const { return orbVelocityBoost; }
    virtual float getPowerupOrbDuration() const { return powerupOrbDuration; }
    virtual float getPowerupHornDuration() const { return powerupHornDuration; }
    virtual float getPowerupWingDuration() const { return powerupWingDuration; }

    // --- Orbs, counters and flags ----------------------------------------------------------------
    int getOrbs() const { return orbs; }
    // Adds n (negative spends; callers check the balance first), stores the balance and, with
    // notify, posts ORBS_CHANGED_NOTIFICATION. The balance stops at the limits of 32 bits.
    void addOrbs(int n, bool notify);
    int getTotalEnemiesKilled() const;
    void incrTotalEnemiesKilled();
    int getTotalgameOver() const;
    void incrTotalGameOver();
    bool isFbShared() const;
    bool isTweeted() const;
    // The first share (tweet) pays 50 orbs once.
    void setFbShareSuccess();
    void setTweetSuccess();
    void setFBLoginSuccess();
    void setUserInfo(const std::string& fbId, const std::string& name);
    std::string getUserName() const;
    std::string getUserFBId() const;
    bool isTiltInstructionsSeen() const;
    void setTiltInstructionsSeen();
    // Spaces of the id do not count: "black hole" and "blackhole" are one achievement.
    bool isAchievementUnlocked(const std::string& id) const;
    void setAchievementUnlocked(const std::string& id);

    // The day of the daily-bonus streak to pay now, 1 to 7, or 0 when none is due. A day is due
    // 24 hours after the last paid one; 48 hours or more without a check start the streak over,
    // and a clock that went back starts the count of the current day again, paying nothing. The
    // day is stored as owed in the same write that advances the streak, and every check offers
    // the owed day again until claimDailyBonus has paid it.
    int checkDailyBonus();
    int checkDailyBonus(std::int64_t nowSeconds);
    // Pays the owed day's orbs and clears the debt in one write, then posts the orb change.
    // Returns the orbs paid: 0 when nothing is owed, so a reward is never paid twice.
    int claimDailyBonus();
    // Whole seconds since 1970.
    static std::int64_t getCurrentTimeInSeconds();

    // Posts a notification to every screen and dialog on display, synchronously.
    void triggerEvent(const std::string& name);

    // --- Audio (every file lies in "sounds/") ---------------------------------------------------
    void preloadSounds();
    // Plays an effect once; volume -1 means the stored sound volume. Effects below 0.1 are muted;
    // a bot voice line is dropped while the previous one is in its first second and cuts it off
    // afterwards.
    void playSound(const char* file, bool isBotSound = false, float volume = -1.0f);
    // One of the files, picked at random.
    void playSound(const std::vector<std::string>& files, bool isBotSound = false, float volume = -1.0f);
    bool checkCurBotSoundFinished();
    void stopAllSounds();
    // Starts a looping track silently; the one playing before fades out with `crossFadeMusics`.
    // With the music muted nothing starts, but the track is remembered as the screen's music.
    void playMusic(const char* file);
    // The mix at progress x from 0 (old track) to 1 (new track); at 1 the old track stops.
    void crossFadeMusics(float x);
    // Every playing sound and music, for the app going to the background and back.
    void pauseMusic();
    void resumeMusic();
    float getSoundVolume() const { return soundVolume; }
    void setSoundVolume(float volume);
    float getMusicVolume() const { return musicVolume; }
    // Muting stops the track still fading out; raising the volume from muted brings the screen's
    // music back when none plays.
    void setMusicVolume(float volume);

    // --- Text ------------------------------------------------------------------------------------
    // The text of a key of the string table; "" for a key it lacks.
    std::string getLocalizedString(const std::string& key) const;
    // The language the game speaks (LanguageChoice.h): the one asked for this run, else the stored
    // choice, else the first of the host's preferred languages that has a table, else English.
    std::string getLocalLanguage() const;
    // Adds the string file of a language to the table, keeping texts already there; false when
    // there is no such file or it holds no text.
    bool loadLocalizedStrings(const std::string& code);

    // --- Scores ----------------------------------------------------------------------------------
    void loadHighScoreList();
    std::vector<int> getHighScoreList() const { return highScoreList; }
    // The best local score, 0 when there is none.
    int getHighScore() const;
    void addScoreToScoreList(int score);
    void handleFBFriendsScore(const char* json);

    // --- Accessories -----------------------------------------------------------------------------
    void loadShopItemsJSON();
    std::string getShopItemName(int index) const;
    int getShopItemPrice(const std::string& id) const;
    bool isItemPurchasable(const std::string& id) const;
    bool isItemSpecial(const std::string& id) const;
    std::string getShopDesKey(const std::string& id) const;
    bool isItemUnlocked(const std::string& id) const;
    void setItemUnlocked(const std::string& id);
    void checkAllItemsUnlocked();
    std::string getEquipedItemName() const;
    void setEquipedItemName(const std::string& id);

private:
    KvoGame();

    void init();
    // The table of the player's language, with English under it; a table that cannot be read is
    // logged.
    void loadLanguage();
    void loadGameControlVariables();
    // 50 orbs, the notification and the flag, unless the flag says they were paid before.
    void payOneTimeReward(const char* paidFlagKey, const char* notification);
    void startSound(const std::string& file, bool isBotSound, float volume);
    void forgetStoppedSounds();

    SCREENTYPE screenType = SCREEN_16_9;
    bool showUFO = true;
    float musicVolume = 0.5f;
    float soundVolume = 0.5f;
    int currentMusic;
    int previousMusic;
    // The last track asked for, also when muted: "" before the first.
    std::string screenMusic;
    int currentBotSound;
    std::vector<int> playingSounds;
    int orbs = 0;
    KUserDefault* store;
    std::map<std::string, std::string> localizedStrings;
    std::vector<std::string> shopItemNames;
    std::vector<std::string> shopItemFeatures;
    std::vector<int> shopItemPrices;
    std::vector<int> highScoreList;
    float tiltVelocityX = 0.0f;
    float tiltVelocityYBoost = 0.0f;
    float physicsSpeed = 0.0f;
    float gravity = 0.0f;
    float deadZoneControlMargin = 0.0f;
    float parallaxLayerSpeed = 0.0f;
    float orbVelocityBoost = 0.0f;
    float powerupOrbDuration = 0.0f;
    float powerupHornDuration = 0.0f;
    float powerupWingDuration = 0.0f;
};
