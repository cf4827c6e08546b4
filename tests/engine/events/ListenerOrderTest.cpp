/*
 * Checks in which order, and whether at all, the dispatcher serves custom, key and tilt listeners.
 * Handlers record their calls, and the tests compare the whole record, so an extra, missing or
 * misplaced call fails alike. Dispatching is synchronous: when the dispatch or input call returns,
 * the handlers have run and the result can be compared. Several tests change the listener list or
 * dispatch again from inside a handler.
 */
#include "engine/events/AccelerationListener.h"
#include "engine/events/CustomEventListener.h"
#include "engine/events/InputFeed.h"
#include "engine/events/KeyboardListener.h"
#include "tests/engine/events/EventsFixture.h"

#include <cstring>

using namespace engine;

namespace {

using ListenerOrderTest = EventsTest;

// The entry is copied into the callback, but the log is captured by reference and must outlive the
// listener's last call.
CustomEventListener* customListener(const std::string& eventName, Log& log, const std::string& entry)
{
    return CustomEventListener::create(eventName, [&log, entry](CustomEvent&) { log.push_back(entry); });
}

TEST_F(ListenerOrderTest, FixedPrioritiesSurroundTheSceneGraphLowestFirst)
{
    Node* const back = box(scene, 0, 0, 10, 10, 0);
    Node* const front = box(scene, 0, 0, 10, 10, 1);
    // Registered out of order, so the expected sequence can come only from sorting. Negative
    // priorities run first, then the scene graph from front to back, then the positive ones. The
    // two at priority 1 keep the order in which they were added.
    dispatcher().addEventListenerWithFixedPriority(customListener("ping", log, "+3"), 3);
    dispatcher().addEventListenerWithSceneGraphPriority(customListener("ping", log, "back"), back);
    dispatcher().addEventListenerWithFixedPriority(customListener("ping", log, "-1"), -1);
    dispatcher().addEventListenerWithFixedPriority(customListener("ping", log, "+1 first"), 1);
    dispatcher().addEventListenerWithSceneGraphPriority(customListener("ping", log, "front"), front);
    dispatcher().addEventListenerWithFixedPriority(customListener("ping", log, "-5"), -5);
    dispatcher().addEventListenerWithFixedPriority(customListener("ping", log, "+1 second"), 1);
    // Listens for another name and must leave no entry when ping is dispatched.
    dispatcher().addEventListenerWithFixedPriority(customListener("other", log, "other"), 1);

    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log{"-5", "-1", "front", "back", "+1 first", "+1 second", "+3"}));
}

TEST_F(ListenerOrderTest, CustomEventsCarryUserDataAndMayNest)
{
    dispatcher().addCustomEventListener("NOTIFICATION", [&](CustomEvent& event) {
        const auto* const name = static_cast<const char*>(event.getUserData());
        log.push_back(std::string("outer ") + name);
        // The handler calls itself through the nested dispatch, and this comparison ends the
        // recursion after one level. The inner dispatch runs through both listeners before the
        // outer one reaches its second listener, hence "outer back" ahead of the last entry.
        if (std::strcmp(name, "ORBS_CHANGED_NOTIFICATION") == 0) {
            // A local array is enough, because the pointer is read only while dispatchCustomEvent
            // runs.
            char inner[] = "PAUSE_PLAY_NOTIFICATION";
            dispatcher().dispatchCustomEvent("NOTIFICATION", inner);
            log.push_back("outer back");
        }
    });
    dispatcher().addCustomEventListener("NOTIFICATION", [&](CustomEvent& event) {
        log.push_back(std::string("second ") + static_cast<const char*>(event.getUserData()));
    });

    char name[] = "ORBS_CHANGED_NOTIFICATION";
    dispatcher().dispatchCustomEvent("NOTIFICATION", name);
    EXPECT_EQ(log, (Log{"outer ORBS_CHANGED_NOTIFICATION", "outer PAUSE_PLAY_NOTIFICATION",
                        "second PAUSE_PLAY_NOTIFICATION", "outer back", "second ORBS_CHANGED_NOTIFICATION"}));
}

TEST_F(ListenerOrderTest, ListenersAddedDuringADispatchWaitForTheNextOneAndRemovedOnesStopAtOnce)
{
    // These references keep both listeners alive while they are not registered: one after it is
    // taken out, the other until it is put in.
    RefPtr<CustomEventListener> removed = customListener("tick", log, "removed");
    RefPtr<CustomEventListener> added = customListener("tick", log, "added");
    CustomEventListener* self = nullptr;
    // The handler captures self by reference because the pointer is assigned only when this call
    // returns. It runs ahead of priority 1, so the listener it removes is still waiting for its
    // turn and must be skipped.
    self = dispatcher().addCustomEventListener("tick", [&](CustomEvent&) {
        log.push_back("self");
        dispatcher().removeEventListener(self);
        dispatcher().removeEventListener(removed.get());
        dispatcher().addEventListenerWithFixedPriority(added.get(), 1);
    });
    dispatcher().addEventListenerWithFixedPriority(removed.get(), 1);

    dispatcher().dispatchCustomEvent("tick");
    EXPECT_EQ(log, (Log{"self"}));
    // By now self has removed itself and the added listener is in the list, so the log grows by
    // exactly one entry.
    dispatcher().dispatchCustomEvent("tick");
    EXPECT_EQ(log, (Log{"self", "added"}));
}

TEST_F(ListenerOrderTest, StoppedPropagationEndsTheDispatch)
{
    dispatcher().addCustomEventListener("tick", [&](CustomEvent& event) {
        log.push_back("first");
        event.stopPropagation();
    });
    // Priority 1 comes after the listener above, so its entry would appear if the dispatch went
    // on.
    dispatcher().addEventListenerWithFixedPriority(customListener("tick", log, "second"), 1);
    dispatcher().dispatchCustomEvent("tick");
    EXPECT_EQ(log, (Log{"first"}));
}

TEST_F(ListenerOrderTest, TheBackKeyIsCodeSixAndSharedWithEscape)
{
    EXPECT_EQ(static_cast<int>(KeyCode::BACK), 6);
    // With two names for one value, a switch over KeyCode cannot have a case for both.
    EXPECT_EQ(KeyCode::ESCAPE, KeyCode::BACK);

    std::vector<std::pair<std::string, KeyCode>> keys;
    KeyboardListener* const listener = KeyboardListener::create();
    listener->onKeyPressed = [&](KeyCode key, Event&) { keys.emplace_back("pressed", key); };
    listener->onKeyReleased = [&](KeyCode key, Event&) { keys.emplace_back("released", key); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, scene);

    // pressBack gives a press and a release. The call after it feeds a release alone, which is
    // delivered although no press of that key came before.
    testsupport::pressBack();
    input::keyReleased(KeyCode::SPACE);
    EXPECT_EQ(keys, (std::vector<std::pair<std::string, KeyCode>>{
                        {"pressed", KeyCode::BACK}, {"released", KeyCode::BACK}, {"released", KeyCode::SPACE}}));
}

TEST_F(ListenerOrderTest, TiltReachesAccelerationListeners)
{
    std::vector<Acceleration> readings;
    dispatcher().addEventListenerWithSceneGraphPriority(
        AccelerationListener::create([&](const Acceleration& reading, Event&) { readings.push_back(reading); }), scene);

    testsupport::tilt(-0.25);
    // These frames must add no reading, since a reading comes with a call of tilt and not with a
    // frame. They also let time pass, so the second timestamp is the greater one.
    testsupport::runFrames(3);
    testsupport::tilt(0.5);
    // Stops the test on a wrong count, because the lines below index both readings.
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].x, -0.25);
    EXPECT_EQ(readings[1].x, 0.5);
    EXPECT_GT(readings[1].timestamp, readings[0].timestamp);
}

TEST_F(ListenerOrderTest, EventsOfOneKindNeverReachListenersOfAnother)
{
    // A custom event named like a built-in kind's list stays with custom listeners.
    KeyboardListener* const keys = KeyboardListener::create();
    keys->onKeyReleased = [&](KeyCode, Event&) { log.push_back("key"); };
    dispatcher().addEventListenerWithFixedPriority(keys, 1);
    // The custom event takes the key listener's own identifier as its name, so a lookup by that
    // string alone would mix the two kinds and add entries to the log.
    dispatcher().addEventListenerWithFixedPriority(customListener(keys->getListenerId(), log, "custom"), 1);

    dispatcher().dispatchCustomEvent(keys->getListenerId());
    input::keyReleased(KeyCode::A);
    EXPECT_EQ(log, (Log{"custom", "key"}));
}

} // namespace
