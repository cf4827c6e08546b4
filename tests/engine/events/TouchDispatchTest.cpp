/*
 * Checks who receives a touch, in which order and for how long. A new touch is offered through
 * onTouchBegan from the front node to the back; a listener that returns true claims it and then
 * gets its moves and its end or cancel. The tests feed touches by finger number or through the
 * tap, press, move and release helpers, and mostly compare the fixture's log. Swallowing, modal
 * listeners, pausing, clean-up and removal of a node each change who is served.
 */
#include "engine/events/InputFeed.h"
#include "tests/engine/events/EventsFixture.h"

using namespace engine;
using testsupport::tap;

namespace {

using TouchDispatchTest = EventsTest;

TEST_F(TouchDispatchTest, FrontMostNodeIsServedFirst)
{
    // Drawing order: behind (z -1, behind its parent), parent, low (z 0), first (z 1), second (z 1, added later).
    Node* const parent = box(scene, 0, 0, 100, 100);
    Node* const first = box(parent, 0, 0, 100, 100, 1);
    Node* const low = box(parent, 0, 0, 100, 100, 0);
    Node* const second = box(parent, 0, 0, 100, 100, 1);
    Node* const behind = box(parent, 0, 0, 100, 100, -1);
    // Registered in an order unlike the drawing order, so the expected log can come only from the
    // node tree.
    listenOn(behind, "behind");
    listenOn(first, "first");
    listenOn(parent, "parent");
    listenOn(second, "second");
    listenOn(low, "low");

    input::touchBegan(0, {50, 50});
    EXPECT_EQ(log, (Log{"second began", "first began", "low began", "parent began", "behind began"}));

    // Reordering and a higher global z-order bring a node to the front.
    input::touchCancelled(0, {50, 50});
    // Cancelling logs an entry for the claimants, so the log is cleared after it. Without the
    // cancel, beginning again with finger 0 would log those entries in the middle of the next
    // check.
    log.clear();
    // Setting the same z again still moves the node behind its equals in age, which puts it in
    // front of second. The global z of 1 then lifts the last node over all the others despite its
    // local z of -1.
    parent->reorderChild(first, 1);
    behind->setGlobalZOrder(1.0f);
    input::touchBegan(0, {50, 50});
    EXPECT_EQ(log, (Log{"behind began", "first began", "second began", "low began", "parent began"}));
}

TEST_F(TouchDispatchTest, ChildrenOfAFrontSiblingStayInFrontOfTheSiblingsBehind)
{
    Node* const back = box(scene, 0, 0, 100, 100, 0);
    Node* const front = box(scene, 0, 0, 100, 100, 1);
    // A local z ranks a node only among its siblings and against its parent. The 5 here does not
    // lift this child over anything under front, and the -5 below puts that child behind front but
    // still ahead of the whole back branch.
    Node* const backChild = box(back, 0, 0, 100, 100, 5);
    Node* const frontChild = box(front, 0, 0, 100, 100, -5);
    listenOn(backChild, "back child");
    listenOn(front, "front");
    listenOn(frontChild, "front child");
    listenOn(back, "back");

    input::touchBegan(0, {50, 50});
    EXPECT_EQ(log, (Log{"front began", "front child began", "back child began", "back began"}));
}

TEST_F(TouchDispatchTest, SwallowingClaimHidesTheTouchFromListenersBehind)
{
    struct Case {
        bool frontSwallows;
        bool frontCovers;
        Log expected;
    };
    const Case cases[] = {
        {true, true, {"front began", "front ended"}},
        {false, true, {"front began", "back began", "front ended", "back ended"}},
        // A listener that declines (a hidden or transparent button) lets the touch through.
        {true, false, {"back began", "back ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "swallows " << c.frontSwallows << ", covers " << c.frontCovers);
        Node* const back = box(scene, 0, 0, 100, 100);
        // In the case that does not cover, the node starts at x 200, so the tap at 50 misses it
        // and its listener declines.
        Node* const front = box(scene, c.frontCovers ? 0.0f : 200.0f, 0, 100, 100);
        // The back listener swallows in all the cases, which cannot hide anything from front, as
        // front is asked first.
        listenOn(back, "back", true);
        listenOn(front, "front", c.frontSwallows);
        log.clear();
        tap(50, 50);
        EXPECT_EQ(log, c.expected);
        // The nodes of one case must go before the next, or their listeners would claim its tap as
        // well.
        scene->removeAllChildren();
    }
}

TEST_F(TouchDispatchTest, AModalNodeShieldsWhatItCoversWhateverTheirGlobalZOrder)
{
    // A screen with a button lifted over everything, a modal layer above the screen with a button
    // of its own, and a node drawn in front of the modal layer.
    Node* const screen = box(scene, 0, 0, 100, 100);
    Node* const lifted = box(screen, 0, 0, 100, 100);
    lifted->setGlobalZOrder(8.0f);
    Node* const modal = box(scene, 0, 0, 100, 100, 7);
    // A z of -1 draws the button behind the modal node itself, yet as a descendant it is not
    // shielded and must be served.
    Node* const button = box(modal, 0, 0, 100, 100, -1);
    Node* const front = box(scene, 0, 0, 100, 100, 9);
    listenOn(screen, "screen");
    listenOn(lifted, "lifted");
    listenOn(button, "button");
    listenOn(front, "front");
    TouchListener* const shield = TouchListener::create();
    shield->setModal(true);
    // The shield has no callbacks and so leaves no log entry. Its effect shows only in what is
    // missing: screen and lifted get nothing, although the global z of 8 would otherwise put
    // lifted first.
    dispatcher().addEventListenerWithSceneGraphPriority(shield, modal);

    tap(50, 50);
    EXPECT_EQ(log, (Log{"front began", "button began", "front ended", "button ended"}));

    // A touch that began before the layer turned modal still reaches its claimants.
    log.clear();
    shield->setModal(false);
    input::touchBegan(0, {50, 50});
    EXPECT_EQ(log, (Log{"lifted began", "front began", "button began", "screen began"}));
    shield->setModal(true);
    input::touchEnded(0, {50, 50});
    // Four began entries and four ended ones: the modal state decides who may claim a new touch,
    // not who keeps an old one.
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(log.back(), "screen ended");
}

TEST_F(TouchDispatchTest, TouchEndedOffTheNodeReachesItsClaimantWithTheEndLocation)
{
    Node* const button = box(scene, 100, 100, 50, 50);
    TouchListener* const listener = TouchListener::create();
    listener->setSwallowTouches(true);
    int clicks = 0;
    std::vector<Vec2> ends;
    listener->onTouchBegan = [](const Touch& touch, Event& event) {
        return event.getCurrentTarget()->getBoundingBox().containsPoint(touch.getLocation());
    };
    listener->onTouchEnded = [&](const Touch& touch, Event& event) {
        ends.push_back(touch.getLocation());
        // The start location stays at the press point even though the touch has moved and ended
        // elsewhere.
        EXPECT_EQ(touch.getStartLocation(), (Vec2{120, 120}));
        if (event.getCurrentTarget()->getBoundingBox().containsPoint(touch.getLocation())) ++clicks;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, button);

    testsupport::press({120, 120});
    testsupport::move({300, 300});
    // The release differs from the last move, 310 against 300 in y, so the check below shows that
    // the end carries its own location.
    testsupport::release({300, 310});
    ASSERT_EQ(ends, (std::vector<Vec2>{{300, 310}}));
    // A claim brings the end to the listener wherever it happens; whether it counts as a click is
    // decided by the handler from the location.
    EXPECT_EQ(clicks, 0);

    // Starting off the button and ending on it is not claimed at all.
    testsupport::press({300, 300});
    testsupport::release({120, 120});
    EXPECT_EQ(ends.size(), 1u);

    tap(120, 120);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchDispatchTest, MovesAndEndsGoOnlyToTheClaimantsOfThatFinger)
{
    Node* const left = box(scene, 0, 0, 100, 100);
    Node* const right = box(scene, 200, 0, 100, 100);
    listenOn(left, "left", true);
    listenOn(right, "right", true);

    input::touchBegan(1, {50, 50});
    input::touchBegan(2, {250, 50});
    input::touchMoved(2, {260, 50});
    input::touchEnded(1, {50, 50});
    // Finger 3 has not begun, so its move and end reach nobody, although the point lies inside the
    // left node.
    input::touchMoved(3, {50, 50});
    input::touchEnded(3, {50, 50});
    // The same finger beginning again without an end cancels the old touch.
    input::touchBegan(2, {50, 50});
    // The old touch is closed before the new one is offered, so "right cancelled" stands before
    // "left began". The later claimant is chosen by the new place, not by the finger's history.
    EXPECT_EQ(log, (Log{"left began", "right began", "right moved", "left ended", "right cancelled", "left began"}));
}

TEST_F(TouchDispatchTest, ListenersWorkOnlyWhileTheirNodeIsInTheRunningScene)
{
    Node* const node = Node::create();
    node->setContentSize({100, 100});
    // Keeps the node alive while it has no parent, both before it is first added and after the
    // removal; the release at the end gives this reference back.
    node->retain();
    listenOn(node, "node");
    tap(50, 50);
    EXPECT_TRUE(log.empty()) << "never entered";

    scene->addChild(node);
    tap(50, 50);
    EXPECT_EQ(log, (Log{"node began", "node ended"}));

    log.clear();
    // Leaving without clean-up only silences the listener. It stays attached to the node, so
    // adding the node again is enough to make it work, with no second registration.
    scene->removeChild(node, false);
    tap(50, 50);
    EXPECT_TRUE(log.empty()) << "left without clean-up";

    scene->addChild(node);
    tap(50, 50);
    EXPECT_EQ(log, (Log{"node began", "node ended"})) << "back in the scene";
    node->release();
}

TEST_F(TouchDispatchTest, ListenersGoWithTheCleanUpAndTheDestructionOfTheirNode)
{
    Node* const cleaned = box(scene, 0, 0, 100, 100);
    Node* const inner = box(cleaned, 0, 0, 100, 100);
    Node* const destroyed = box(scene, 0, 0, 100, 100);
    // The test holds its own references so that it can still question the listeners after their
    // nodes have dropped them.
    RefPtr<TouchListener> const cleanedListener = listenOn(cleaned, "cleaned");
    RefPtr<TouchListener> const innerListener = listenOn(inner, "inner");
    RefPtr<TouchListener> const destroyedListener = listenOn(destroyed, "destroyed");

    cleaned->retain();
    // Clean-up goes down the tree, so the inner node's listener is unregistered together with this
    // one's.
    scene->removeChild(cleaned, true);
    EXPECT_FALSE(cleanedListener->isRegistered());
    EXPECT_FALSE(innerListener->isRegistered());
    scene->addChild(cleaned);
    // Released only after addChild, when the scene holds the node again. The tap at the end shows
    // that coming back does not restore listeners lost in the clean-up.
    cleaned->release();

    // Nobody retains this node, so removal ends in its destruction even without clean-up, at the
    // latest during the frame below. The listener must then forget the node as well, or it would
    // be left with a dangling pointer.
    scene->removeChild(destroyed, false);
    testsupport::runFrames(1);
    EXPECT_FALSE(destroyedListener->isRegistered());
    EXPECT_EQ(destroyedListener->getSceneGraphNode(), nullptr);

    tap(50, 50);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, TargetOperationsReachDescendantsOnlyWhenRecursive)
{
    Node* const parent = box(scene, 0, 0, 100, 100);
    Node* const child = box(parent, 0, 0, 100, 100);
    RefPtr<TouchListener> const parentListener = listenOn(parent, "parent");
    RefPtr<TouchListener> const childListener = listenOn(child, "child");

    // The first tap reaches only the child, because this pause stops at the parent's own
    // listeners. The recursive pause silences both, so the second tap logs nothing. After the
    // recursive resume the third tap logs four entries.
    dispatcher().pauseEventListenersForTarget(parent);
    tap(50, 50);
    dispatcher().pauseEventListenersForTarget(parent, true);
    tap(50, 50);
    dispatcher().resumeEventListenersForTarget(parent, true);
    tap(50, 50);
    EXPECT_EQ(log, (Log{"child began", "child ended", "child began", "parent began", "child ended", "parent ended"}));

    // Removes the parent's own listener alone; the child's goes only with the recursive call.
    dispatcher().removeEventListenersForTarget(parent);
    EXPECT_TRUE(childListener->isRegistered());
    dispatcher().removeEventListenersForTarget(parent, true);
    EXPECT_FALSE(childListener->isRegistered());
    EXPECT_FALSE(parentListener->isRegistered());
}

TEST_F(TouchDispatchTest, ClonesRegisteredPerButtonFindTheirButtonAsCurrentTarget)
{
    Node* const ok = box(scene, 0, 0, 100, 100);
    ok->setTag(1);
    Node* const cancel = box(scene, 200, 0, 100, 100);
    cancel->setTag(2);
    std::vector<int> clicked;
    TouchListener* const prototype = TouchListener::create();
    prototype->setSwallowTouches(true);
    prototype->onTouchBegan = [](const Touch& touch, Event& event) {
        return event.getCurrentTarget()->getBoundingBox().containsPoint(touch.getLocation());
    };
    // One callback serves both buttons because it asks the event for its target instead of
    // capturing a node.
    prototype->onTouchEnded = [&](const Touch&, Event& event) { clicked.push_back(event.getCurrentTarget()->getTag()); };
    for (Node* button : {ok, cancel}) {
        // A clone carries over the callbacks and the swallow setting but not a registration, so it
        // can be added for a node of its own while the prototype stays unregistered.
        TouchListener* const copy = prototype->clone();
        EXPECT_FALSE(copy->isRegistered());
        EXPECT_TRUE(copy->isSwallowTouches());
        dispatcher().addEventListenerWithSceneGraphPriority(copy, button);
    }
    EXPECT_FALSE(prototype->isRegistered());

    tap(250, 50);
    tap(50, 50);
    // Lies between the buttons, which span 0 to 100 and 200 to 300, so it adds no click.
    tap(150, 50);
    EXPECT_EQ(clicked, (std::vector<int>{2, 1}));
}

TEST_F(TouchDispatchTest, ANodeRemovedByAHandlerIsNotServedAgain)
{
    Node* const front = box(scene, 0, 0, 100, 100, 1);
    Node* const back = box(scene, 0, 0, 100, 100, 0);
    TouchListener* const remover = TouchListener::create();
    // Removes the back node while the same touch is still being handed out. The listener claims
    // without swallowing, so the back node would be next in line if the dispatch did not notice
    // the removal.
    remover->onTouchBegan = [&](const Touch&, Event&) {
        log.push_back("front began");
        scene->removeChild(back, false);
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, front);
    listenOn(back, "back");
    // Only the scene holds the back node now: removing it destroys it inside the dispatch.
    testsupport::runFrames(1);

    tap(50, 50);
    EXPECT_EQ(log, (Log{"front began"}));
}

} // namespace
