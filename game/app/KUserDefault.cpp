/*
 * Keeps typed settings by turning each value into text, scrambling and encoding that text together
 * with its key, and handing both to the engine's settings store. Reads take the same path
 * backwards, with the default value encoded as well. Setters only change the store; a separate
 * flush writes it out, and open batches delay that flush until the last of them ends.
 */
#include "game/app/KUserDefault.h"

#include "game/app/StoredText.h"

#include "engine/core/Base64.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SettingsStore.h"

namespace {

// The key sequence of the scramble. Any values serve, but every device must use the same ones for
// reading and writing, so they never change.
constexpr int CIPHER_START = 13;
// k runs 13, 20, 27 up to 209; the next value, 216, reaches the bound and starts again at 13, so
// the sequence repeats every 29 bytes.
constexpr int CIPHER_STEP = 7;
constexpr int CIPHER_BOUND = 211;
constexpr int CIPHER_OFFSET = 91;

} // namespace

KUserDefault* KUserDefault::getInstance()
{
    static KUserDefault store;
    return &store;
}

// The sequence restarts with each call, so equal texts give equal results. Key lookups depend on
// this: a key is scrambled afresh for every read and must match the one written.
std::string KUserDefault::getCipherText(const std::string& text)
{
    std::string out(text.size(), '\0');
    int k = CIPHER_START;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The sum can pass 255, and the remainder brings it back into a byte: k = 209 gives 300,
        // hence 44.
        const auto key = static_cast<unsigned char>((k + CIPHER_OFFSET) % 256);
        out[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ key);
        k += CIPHER_STEP;
        if (k >= CIPHER_BOUND) k = CIPHER_START;
    }
    return out;
}

std::string KUserDefault::getEncodedText(const std::string& text)
{
    return engine::encodeBase64(getCipherText(text));
}

std::string KUserDefault::getDecodedText(const std::string& text)
{
    const std::optional<std::string> bytes = engine::decodeBase64(text);
    return bytes ? getCipherText(*bytes) : std::string();
}

void KUserDefault::setText(const std::string& key, const std::string& text)
{
    engine::SettingsStore::getInstance().setStringForKey(getEncodedText(key), getEncodedText(text));
}

std::string KUserDefault::getText(const std::string& key, const std::string& defaultText) const
{
    // The default goes in encoded because whatever comes back is decoded, whether it was stored or
    // not.
    return getDecodedText(
        engine::SettingsStore::getInstance().getStringForKey(getEncodedText(key), getEncodedText(defaultText)));
}

void KUserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    setText(key, value);
}

std::string KUserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    return getText(key, defaultValue);
}

void KUserDefault::setIntegerForKey(const std::string& key, int value)
{
    setText(key, storedtext::fromInteger(value));
}

int KUserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    // The default makes the round trip through text too, so both outcomes are parsed by the same
    // function.
    return storedtext::toInteger(getText(key, storedtext::fromInteger(defaultValue)));
}

void KUserDefault::setInteger64ForKey(const std::string& key, std::int64_t value)
{
    setText(key, storedtext::fromInteger(value));
}

std::int64_t KUserDefault::getInteger64ForKey(const std::string& key, std::int64_t defaultValue) const
{
    return storedtext::toInteger64(getText(key, storedtext::fromInteger(defaultValue)));
}

void KUserDefault::setFloatForKey(const std::string& key, float value)
{
    setText(key, storedtext::fromFloat(value));
}

float KUserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    return storedtext::toFloat(getText(key, storedtext::fromFloat(defaultValue)));
}

void KUserDefault::setBoolForKey(const std::string& key, bool value)
{
    setText(key, storedtext::fromBool(value));
}

bool KUserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    return storedtext::toBool(getText(key, storedtext::fromBool(defaultValue)));
}

void KUserDefault::flush()
{
    if (openBatches > 0) {
        flushHeldBack = true;
        return;
    }
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    const bool saved = settings.flush();
    // Every flush writes the whole store, so the next one retries; the player hears of it once.
    if (!saved && !saveFailureTold) {
        engine::MessageBox::show("Your progress could not be saved: " + settings.getFlushError() +
                                     ". The game goes on and tries again at the next save.",
                                 SAVE_FAILED_TITLE);
    }
    // A successful write clears the flag, so a later failure is told again.
    saveFailureTold = !saved;
}

KUserDefault::Batch::Batch()
{
    // A count rather than a flag lets batches nest across calls: an inner one that ends leaves the
    // outer one holding.
    ++getInstance()->openBatches;
}

KUserDefault::Batch::~Batch()
{
    KUserDefault& store = *getInstance();
    // With two batches open, the inner end brings the count to 1 and returns; the outer end brings
    // it to 0 and goes on only if a flush was requested meanwhile.
    if (--store.openBatches > 0 || !store.flushHeldBack) return;
    store.flushHeldBack = false;
    // The count is already 0 here, so this call writes instead of being held back again.
    store.flush();
}
