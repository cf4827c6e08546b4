#pragma once

#include <cstdint>
#include <string>

// The game's persisted key-value store. Every key and every value is scrambled and Base64-encoded
// before it reaches the engine's settings store, so nothing is kept in plain text. Values are
// stored as text: integers in decimal, bools as "1" or "0", floats with six significant digits.
// Writes stay in memory until `flush`.
class KUserDefault {
public:
    static KUserDefault* getInstance();

    KUserDefault(const KUserDefault&) = delete;
    KUserDefault& operator=(const KUserDefault&) = delete;

    void setStringForKey(const std::string& key, const std::string& value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;
    void setIntegerForKey(const std::string& key, int value);
    int getIntegerForKey(const std::string& key, int defaultValue) const;
    // Times in seconds since 1970 outgrow 32 bits; the stored text is the same decimal form.
    void setInteger64ForKey(const std::string& key, std::int64_t value);
    std::int64_t getInteger64ForKey(const std::string& key, std::int64_t defaultValue) const;
    void setFloatForKey(const std::string& key, float value);
    float getFloatForKey(const std::string& key, float defaultValue) const;
    void setBoolForKey(const std::string& key, bool value);
    bool getBoolForKey(const std::string& key, bool defaultValue) const;

    static constexpr const char* SAVE_FAILED_TITLE = "Saving failed";

    // Writes pending changes to the device. Inside a `Batch` it only notes that a write is due.
    // A write that fails is told with the message box (SAVE_FAILED_TITLE), once until a write
    // works again; the game goes on and the next flush tries again.
    void flush();

    // Makes the changes of one game event a single write: while a batch is open, flushes are held
    // back, and the end of the outermost batch writes once if any were asked for. A kill at any
    // moment then leaves all of the event's keys on disk or none of them.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // The rolling XOR: its own inverse, same length as the input.
    static std::string getCipherText(const std::string& text);
    // Scrambled, then Base64.
    static std::string getEncodedText(const std::string& text);
    // Base64-decoded, then unscrambled; text that is not Base64 decodes to "".
    static std::string getDecodedText(const std::string& text);

private:
    KUserDefault() = default;

    void setText(const std::string& key, const std::string& text);
    std::string getText(const std::string& key, const std::string& defaultText) const;

    int openBatches = 0;
    bool flushHeldBack = false;
    bool saveFailureTold = false;
};
