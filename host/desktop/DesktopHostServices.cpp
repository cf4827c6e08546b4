/*
 * Stands in for a phone's host. Each call from the game is logged, then changes a flag, queues an
 * answer or does nothing more. Answers go back through the bridge's handle functions, from the
 * director's main-thread queue or, for the video, from a scheduler timer, so none arrives inside
 * the call that asked. Login and push setting are read at construction and saved on every change,
 * while the best score lives only in memory. The script commands at the end call the same handle
 * functions directly.
 */
#include "host/desktop/DesktopHostServices.h"

#include "host/desktop/HostCommands.h"

#include "game/app/HostBridge.h"

#include "engine/core/Value.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/scheduler/Scheduler.h"

#include <charconv>
#include <optional>
#include <utility>

namespace desktop {

namespace {

// Together with the object's address this names the timer, so that the destructor can remove it.
const char* const VIDEO_KEY = "desktop-video-ad";

// One line per call, whatever the text holds.
std::string singleLine(const std::string& text)
{
    std::string line = text;
    for (char& c : line) {
        // Each character is replaced by one space, so a CR LF pair leaves two.
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

std::string flag(bool value)
{
    return value ? "true" : "false";
}

// Escapes quotes and backslashes only, which is enough for the profile constants it is used on.
std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

// An amount of orbs as the host sends it: a whole number of 32 bits, nothing before or after it.
std::optional<int> parseAmount(const std::string& text)
{
    int amount = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), amount);
    // Both tests are needed: 2147483648 sets an error as out of range, while "12x" reads 12
    // without error but stops before the end. Empty text, a leading space and a plus sign fail
    // too.
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return std::nullopt;
    return amount;
}

// Answers reach the game at the start of the next frame, never inside the call that asked.
void answerLater(std::function<void()> answer)
{
    engine::Director::getInstance().performOnMainThread(std::move(answer));
}

} // namespace

DesktopHostServices::DesktopHostServices(std::string directory, const std::string& logPath)
    : dataDirectory(std::move(directory))
{
    // Appending keeps the lines of earlier runs. If the file cannot be opened the pointer stays
    // null and log does nothing.
    if (!logPath.empty()) logFile = std::fopen(logPath.c_str(), "a");
    loadState();
}

DesktopHostServices::~DesktopHostServices()
{
    // The timer's callback holds this object, so it must not outlive it. The answers queued by
    // answerLater hold no pointer to it and may still run afterwards.
    engine::Director::getInstance().getScheduler().unschedule(VIDEO_KEY, this);
    if (logFile != nullptr) std::fclose(logFile);
}

void DesktopHostServices::log(const std::string& line)
{
    if (logFile == nullptr) return;
    std::fputs((singleLine(line) + "\n").c_str(), logFile);
    // Flushed after every line, so the log can be read while the game runs and loses nothing if it
    // stops abruptly.
    std::fflush(logFile);
}

// A missing file, one that does not parse or a missing key leaves the defaults: not connected,
// push notifications on.
void DesktopHostServices::loadState()
{
    std::string text;
    if (!engine::FileUtils::readFile(dataDirectory + STATE_FILE, text)) return;
    const std::optional<engine::Value> root = engine::PropertyList::parse(text);
    if (!root) return;
    const engine::ValueMap& state = root->asValueMap();
    const auto connectedEntry = state.find("connected");
    if (connectedEntry != state.end()) connected = connectedEntry->second.asBool();
    const auto pushEntry = state.find("push-notifications");
    if (pushEntry != state.end()) pushNotificationsEnabled = pushEntry->second.asBool();
}

// Writes both settings each time, as the file is replaced whole.
void DesktopHostServices::saveState() const
{
    engine::ValueMap state;
    state["connected"] = connected;
    state["push-notifications"] = pushNotificationsEnabled;
    engine::PropertyList::writeDictionary(state, dataDirectory + STATE_FILE);
}

int DesktopHostServices::getOS()
{
    log("getOS");
    return DESKTOP_OS;
}

void DesktopHostServices::updateScore(int best)
{
    log("updateScore " + std::to_string(best));
    // Takes the value as given, even a lower one; only ownScoreList uses it.
    bestScore = best;
}

void DesktopHostServices::shareScoreFB(int score)
{
    log("shareScoreFB " + std::to_string(score));
}

void DesktopHostServices::shareFB()
{
    log("shareFB");
    answerLater([] { handleGiveCoins("shareFB", 0); });
}

void DesktopHostServices::tweet()
{
    log("tweet");
    answerLater([] { handleGiveCoins("tweet", 0); });
}

void DesktopHostServices::connectFB()
{
    log("connectFB");
    connected = true;
    saveState();
    // The profile is delivered before the coins answer, both in the same queued call.
    answerLater([] {
        handleUserInfo(PROFILE_ID, PROFILE_NAME);
        handleGiveCoins("connectFB", 0);
    });
}

void DesktopHostServices::logoutFB()
{
    log("logoutFB");
    connected = false;
    saveState();
}

// With a best score of 120 this gives [{"id":"local-player","score":120,"name":"Player"}].
std::string DesktopHostServices::ownScoreList() const
{
    return "[{\"id\":" + jsonString(PROFILE_ID) + ",\"score\":" + std::to_string(bestScore) +
           ",\"name\":" + jsonString(PROFILE_NAME) + "}]";
}

void DesktopHostServices::refreshFBFriendsScore()
{
    log("refreshFBFriendsScore");
    // Without a login the game gets no answer at all, not an empty list.
    if (!connected) return;
    std::string list;
    // Read anew on each refresh, so an edited file shows without a restart; its text is passed on
    // unparsed.
    if (!engine::FileUtils::readFile(dataDirectory + FRIENDS_FILE, list)) list = ownScoreList();
    answerLater([list] { handleFBFriendsScore(list.c_str()); });
}

void DesktopHostServices::inviteFB()
{
    log("inviteFB");
}

void DesktopHostServices::watchVideoAd()
{
    log("watchVideoAd");
    // A second request during a video is logged but neither restarts the wait nor pays twice.
    if (videoPlaying) return;
    videoPlaying = true;
    engine::Director::getInstance().getScheduler().schedule(
        [this](float) {
            // Cleared before paying, so that a game asking from inside the answer already finds
            // the next video ready.
            videoPlaying = false;
            handleGiveCoins("watchVideoAd", 0);
        },
        this, 0.0f, 0, VIDEO_SECONDS, false, VIDEO_KEY);
}

bool DesktopHostServices::isFBConnected()
{
    log("isFBConnected");
    return connected;
}

bool DesktopHostServices::isVideoAdReady()
{
    log("isVideoAdReady");
    return !videoPlaying;
}

bool DesktopHostServices::isPushNotificationsEnabled()
{
    log("IsPushNotificationsEnabled");
    return pushNotificationsEnabled;
}

void DesktopHostServices::setPushNotificationsEnabled(bool enabled)
{
    log("SetPushNotificationsEnabled " + flag(enabled));
    pushNotificationsEnabled = enabled;
    saveState();
}

void DesktopHostServices::keepScreenOn(bool on)
{
    log("keepScreenOn " + flag(on));
}

void DesktopHostServices::trackEvent(const std::string& text)
{
    log("trackEvent " + text);
}

void addHostCallbackCommands(HostCommands& commands)
{
    // The second function checks the arguments: empty text accepts them, anything else says what
    // is wrong. The first parses again and does nothing if that fails.
    commands.add(
        "giveCoins", 2,
        [](const std::vector<std::string>& arguments) {
            const std::optional<int> amount = parseAmount(arguments[1]);
            if (amount) handleGiveCoins(arguments[0].c_str(), *amount);
        },
        [](const std::vector<std::string>& arguments) {
            return parseAmount(arguments[1]) ? std::string() : "needs a whole AMOUNT of 32 bits, not '" + arguments[1] + "'";
        });
    commands.add("userInfo", 2, [](const std::vector<std::string>& arguments) {
        handleUserInfo(arguments[0].c_str(), arguments[1].c_str());
    });
    commands.add("friendsScore", 1, [](const std::vector<std::string>& arguments) {
        handleFBFriendsScore(arguments[0].c_str());
    });
}

} // namespace desktop
