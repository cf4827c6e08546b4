/*
 * Builds a scene whose touch and key listeners turn what they receive into lines of text in the
 * caller's log, so a test can compare events and their order with a list of strings; the listeners
 * keep a reference to that log, which must live as long as they can be called.
 */
#include "tests/host/desktop/InputRecorder.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace desktoptest {

engine::Scene* runRecordingScene(std::vector<std::string>& log)
{
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* const scene = engine::Scene::create();
    director.runWithScene(scene);
    director.runFrame(1.0f / 60.0f);

    // The returned callback keeps the bare pointer `what`, so it must be given text that outlives
    // the listener, such as the string literals below.
    const auto note = [&log](const char* what) {
        return [&log, what](const engine::Touch& touch, engine::Event&) {
            const engine::Vec2 at = touch.getLocation();
            log.push_back(std::string(what) + " " + std::to_string(std::lround(at.x)) + "," +
                          std::to_string(std::lround(at.y)));
        };
    };
    auto* const touches = engine::TouchListener::create();
    // This callback has to answer with a bool, while a note returns nothing, so the note is
    // wrapped.
    touches->onTouchBegan = [began = note("began")](const engine::Touch& touch, engine::Event& event) {
        began(touch, event);
        return true;
    };
    touches->onTouchMoved = note("moved");
    touches->onTouchEnded = note("ended");
    touches->onTouchCancelled = note("cancelled");
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, scene);

    auto* const keys = engine::KeyboardListener::create();
    keys->onKeyPressed = [&log](engine::KeyCode key, engine::Event&) {
        log.push_back("key down " + std::to_string(static_cast<int>(key)));
    };
    keys->onKeyReleased = [&log](engine::KeyCode key, engine::Event&) {
        log.push_back("key up " + std::to_string(static_cast<int>(key)));
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
    return scene;
}

} // namespace desktoptest
