/*
 * Plays a parsed script into the game, frame by frame. beforeFrame first ends the taps and back
 * keys begun at the call before, then delivers the events that are due; afterFrame saves the
 * pictures they asked for. Both must be called around each frame, in that order, as the pending
 * lists pass work from one to the next.
 */
#include "host/desktop/ScriptPlayer.h"

#include "engine/events/InputFeed.h"

#include <algorithm>
#include <utility>

namespace desktop {

namespace {

// All scripted touches share this finger, so a press, its moves and its release belong to one
// touch.
constexpr int scriptFinger = 0;

} // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> scriptEvents, host::Lifecycle& appLifecycle,
                           const HostCommands& commands, ScreenshotSaver saver)
    : events(std::move(scriptEvents)), lifecycle(appLifecycle), hostCommands(commands), saveScreenshot(std::move(saver))
{
}

bool ScriptPlayer::wantsScreenshots() const
{
    return std::any_of(events.begin(), events.end(),
                       [](const ScriptEvent& event) { return event.type == ScriptEvent::Type::SCREENSHOT; });
}

// A tap at frame 10 begins there and ends at the start of frame 11, so the game has a frame in
// which it is held. The list is swapped out first, so taps begun in this call wait for the next.
// Events of an earlier frame not yet delivered are caught up on, in order.
void ScriptPlayer::beforeFrame(long long frame)
{
    std::vector<ScriptEvent> releases;
    releases.swap(pendingReleases);
    for (const ScriptEvent& release : releases) {
        if (release.type == ScriptEvent::Type::TAP) {
            engine::input::touchEnded(scriptFinger, {release.x, release.y});
        } else {
            // Only TAP and BACK are put on the list, so what is not a tap is the back key.
            engine::input::keyReleased(engine::KeyCode::BACK);
        }
    }
    while (next < events.size() && events[next].frame <= frame) deliver(events[next++]);
}

void ScriptPlayer::deliver(const ScriptEvent& event)
{
    using Type = ScriptEvent::Type;
    switch (event.type) {
    case Type::TAP:
        engine::input::touchBegan(scriptFinger, {event.x, event.y});
        pendingReleases.push_back(event);
        break;
    case Type::PRESS:
        engine::input::touchBegan(scriptFinger, {event.x, event.y});
        break;
    case Type::MOVE:
        engine::input::touchMoved(scriptFinger, {event.x, event.y});
        break;
    case Type::RELEASE:
        engine::input::touchEnded(scriptFinger, {event.x, event.y});
        break;
    case Type::TILT:
        // Kept until the next tilt event; nothing is sent to the game here.
        tilt = event.tilt;
        break;
    case Type::BACK:
        engine::input::keyPressed(engine::KeyCode::BACK);
        pendingReleases.push_back(event);
        break;
    case Type::BACKGROUND:
        lifecycle.enterBackground();
        break;
    case Type::FOREGROUND:
        lifecycle.enterForeground();
        break;
    case Type::SCREENSHOT:
        // Saved only in afterFrame, so the picture shows the frame that this event's neighbours
        // have already acted on.
        pendingScreenshots.push_back(event.name);
        break;
    case Type::HOST:
        hostCommands.run(event.name, event.arguments);
        break;
    }
}

// Stops at the first failed save. The list was emptied beforehand, so the names after it are
// dropped and not tried again.
bool ScriptPlayer::afterFrame()
{
    std::vector<std::string> files;
    files.swap(pendingScreenshots);
    for (const std::string& file : files) {
        if (!saveScreenshot || !saveScreenshot(file)) {
            error = "cannot save the screenshot '" + file + "'";
            return false;
        }
    }
    return true;
}

} // namespace desktop
