/*
 * Implements the scene tree: ownership of children, transforms, inherited opacity, colour and
 * clock, and the walks that enter, leave and draw a subtree. A parent holds one reference to each
 * child, while the child's pointer back is plain. Adding a child first brings its inherited state
 * up to date and then, if the parent is running, enters it; removing goes through exit, optional
 * clean-up and detachment. Actions, schedules and event listeners live in the Director's managers,
 * keyed by the node. Walks that call hooks work on a retained copy of the children, because hooks
 * may change the tree.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {
namespace {

// Children with equal z-order keep the order in which they were added (or last reordered).
unsigned int nextArrivalOrder()
{
    // One counter serves all parents; a later add or reorder gets a larger number and so draws
    // after its equals in z-order.
    static unsigned int counter = 0;
    return ++counter;
}

// Treats 255 as one and rounds down: 128 with 128 gives 16384 / 255 = 64, while 255 leaves the
// other value unchanged. Colour channels use it too.
std::uint8_t multiplyOpacity(std::uint8_t a, std::uint8_t b)
{
    return static_cast<std::uint8_t>(static_cast<unsigned int>(a) * b / 255u);
}

Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actions() { return Director::getInstance().getActionManager(); }
EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

// A retained copy of the children, for walks during which the tree may change.
struct ChildrenSnapshot {
    // The references keep each node valid even if a hook removes it midway. A removed node is
    // still in the copy, so walks that need a current child check its parent again.
    explicit ChildrenSnapshot(const std::vector<Node*>& children) : nodes(children)
    {
        for (Node* node : nodes) node->retain();
    }
    ~ChildrenSnapshot()
    {
        for (Node* node : nodes) node->release();
    }
    // A copy would release nodes it had never retained.
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::vector<Node*> nodes;
};

} // namespace

Node* Node::create()
{
    auto* node = new (std::nothrow) Node();
    return autoreleaseIfInitialised(node, node && node->init());
}

Node::Node() = default;

Node::~Node()
{
    // The callback made by scheduleUpdate holds a plain pointer to this node, so it must not
    // outlive it.
    scheduler().unscheduleAllForTarget(this);
    dispatcher().removeEventListenersForTarget(this);
    for (Node* child : children) {
        // A child may live on through someone else's reference, so its pointer back is cleared
        // before the release.
        child->parent = nullptr;
        child->release();
    }
    if (physicsBody) {
        physicsBody->attachToNode(nullptr);
        physicsBody->release();
    }
}

bool Node::init()
{
    return true;
}

// --- Tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    // Keeps the z-order the child was given before it had a parent. Null is passed on, and the
    // overload it reaches ignores it.
    addChild(child, child ? child->localZOrder : 0);
}

void Node::addChild(Node* child, int z, int childTag)
{
    if (child == nullptr) return;
    child->tag = childTag;
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& childName)
{
    if (child == nullptr) return;
    child->name = childName;
    addChild(child, z);
}

void Node::addChild(Node* child, int z)
{
    // A child that already has a parent is left where it is; it must be removed there first.
    if (child == nullptr || child->parent != nullptr || child == this) return;
    insertChild(child, z);
    // Position, opacity, colour and clock are settled before the child enters: its onEnter hooks
    // then see final values, and resume finds the right clock state.
    if (child->normalizedPositionSet) child->applyNormalizedPosition();
    if (cascadeOpacity) child->updateDisplayedOpacity(displayedOpacity);
    if (cascadeColor) child->updateDisplayedColor(displayedColor);
    child->followClock(clockStopped);
    if (running) child->onEnter();
}

void Node::insertChild(Node* child, int z)
{
    // This is the parent's own reference, given back in detachChild or in the destructor.
    child->retain();
    child->parent = this;
    child->localZOrder = z;
    child->arrivalOrder = nextArrivalOrder();
    children.push_back(child);
    // Sorting waits until the order is needed, so adding many children costs a single sort.
    childrenOrderDirty = true;
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    if (child == nullptr || child->parent != this) return;
    detachChild(child, cleanupChild);
}

void Node::detachChild(Node* child, bool cleanupChild)
{
    // Keep the child alive through its exit and clean-up hooks.
    child->retain();
    // Exit and clean-up run while the child is still attached, so its hooks can reach the parent
    // and the scene.
    if (running) child->onExit();
    if (cleanupChild) child->cleanup();
    // Looked up only now, because a hook may have removed the child already; the parent's
    // reference has then been released and must not be released twice.
    const auto found = std::find(children.begin(), children.end(), child);
    if (found != children.end()) {
        children.erase(found);
        child->parent = nullptr;
        // Without a parent, a following clock counts as running. A clock set to stopped stays
        // stopped.
        child->followClock(false);
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int childTag, bool cleanupChild)
{
    // Takes out just the first match in drawing order; with no match, the null lookup result makes
    // this do nothing.
    removeChild(getChildByTag(childTag), cleanupChild);
}

void Node::removeChildByName(const std::string& childName, bool cleanupChild)
{
    removeChild(getChildByName(childName), cleanupChild);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren)
{
    const ChildrenSnapshot snapshot(children);
    for (Node* child : snapshot.nodes) {
        // Skips a child that an earlier child's hook has already removed or moved to another
        // parent.
        if (child->parent == this) detachChild(child, cleanupChildren);
    }
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanupSelf)
{
    // The parent's reference may be the last one, so the node may be gone when this returns.
    if (parent) parent->removeChild(this, cleanupSelf);
}

void Node::reorderChild(Node* child, int z)
{
    if (child == nullptr || child->parent != this) return;
    child->localZOrder = z;
    // Even an unchanged z-order gets a new number, which moves the child in front of its equals.
    child->arrivalOrder = nextArrivalOrder();
    childrenOrderDirty = true;
}

void Node::setLocalZOrder(int z)
{
    if (parent) {
        parent->reorderChild(this, z);
    } else {
        // Kept for a later addChild without a z-order.
        localZOrder = z;
    }
}

void Node::sortChildrenIfNeeded() const
{
    if (!childrenOrderDirty) return;
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        // Lower z-order comes first, then earlier arrival: (z 0, arrival 5), (z 0, arrival 3) and
        // (z -1, arrival 9) end up as arrivals 9, 3, 5.
        return a->localZOrder != b->localZOrder ? a->localZOrder < b->localZOrder : a->arrivalOrder < b->arrivalOrder;
    });
    childrenOrderDirty = false;
}

const std::vector<Node*>& Node::getChildren() const
{
    // The caller gets a reference to the live list, so adding or removing children while iterating
    // over it invalidates the loop; take a copy for that.
    sortChildrenIfNeeded();
    return children;
}

Node* Node::getChildByTag(int childTag) const
{
    for (Node* child : getChildren()) {
        if (child->tag == childTag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& childName) const
{
    for (Node* child : getChildren()) {
        if (child->name == childName) return child;
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& childName) const
{
    for (Node* child : getChildren()) {
        // Searches depth first: a match deep inside one child is found before a match that is a
        // later sibling of that child.
        if (child->name == childName) return child;
        if (Node* found = child->findDescendantByName(childName)) return found;
    }
    return nullptr;
}

Scene* Node::getScene() const
{
    const Node* node = this;
    while (node->parent) node = node->parent;
    // Yields null when the topmost node is not a Scene, as in a tree not yet placed in one. A
    // Scene at the top returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- Placement -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& value)
{
    position = value;
    // An explicit position ends the tie to the parent's size.
    normalizedPositionSet = false;
}

void Node::setNormalizedPosition(const Vec2& fraction)
{
    normalizedPosition = fraction;
    normalizedPositionSet = true;
    applyNormalizedPosition();
}

void Node::applyNormalizedPosition()
{
    // Without a parent there is no size to take a fraction of; addChild calls this again.
    if (!parent) return;
    const Size& size = parent->contentSize;
    // In a parent of 400 by 200, the fraction (0.5, 0.25) gives (200, 50). Written to the field
    // directly, as setPosition would switch the fraction off.
    position = {normalizedPosition.x * size.width, normalizedPosition.y * size.height};
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    anchorPoint = anchor;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchorPointForPosition = ignore;
}

void Node::setContentSize(const Size& size)
{
    // An unchanged size skips the hook and the new placing of children that goes with it.
    if (size == contentSize) return;
    contentSize = size;
    onContentSizeChanged();
}

void Node::onContentSizeChanged()
{
    for (Node* child : children) {
        if (child->normalizedPositionSet) child->applyNormalizedPosition();
    }
}

void Node::setScale(float scale)
{
    scaleX = scale;
    scaleY = scale;
}

void Node::setScale(float scaleXValue, float scaleYValue)
{
    scaleX = scaleXValue;
    scaleY = scaleYValue;
}

void Node::setScaleX(float scale) { scaleX = scale; }
void Node::setScaleY(float scale) { scaleY = scale; }
void Node::setRotation(float degrees) { rotation = degrees; }
void Node::setVisible(bool value) { visible = value; }

AffineTransform Node::getNodeToParentTransform() const
{
    // Rotation is clockwise in a y-up system.
    // Most nodes are never turned: skip the trigonometry for them (the physics world places
    // hundreds of bodies a step).
    const float radians = rotation * 3.14159265358979f / 180.0f;
    const float cosine = rotation == 0.0f ? 1.0f : std::cos(radians);
    const float sine = rotation == 0.0f ? 0.0f : std::sin(radians);
    AffineTransform t;
    // Scales first, then turns: at 90 degrees the sine is 1, so the x axis (1, 0) maps to (0, -1),
    // which points down and is clockwise with y up.
    t.a = cosine * scaleX;
    t.b = -sine * scaleX;
    t.c = sine * scaleY;
    t.d = cosine * scaleY;
    if (ignoreAnchorPointForPosition) {
        t.tx = position.x;
        t.ty = position.y;
    } else {
        const Vec2 anchor = getAnchorPointInPoints();
        // Shifts the node so that its anchor lands on the position. With position (100, 50), an
        // anchor at (20, 10) points, scale 2 and no turn, the origin goes to (60, 30), and the
        // anchor comes out at (100, 50) again.
        t.tx = position.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = position.y - (t.b * anchor.x + t.d * anchor.y);
    }
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent; p != nullptr; p = p->parent) {
        // Each ancestor's transform goes on the left, so it applies after those of the nodes below
        // it.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const
{
    // Given in the parent's coordinates and made from this node's own content size; children that
    // reach beyond it do not count.
    return getNodeToParentTransform().applyToRect(Rect{0.0f, 0.0f, contentSize.width, contentSize.height});
}

// --- Colour and opacity ------------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity)
{
    realOpacity = opacity;
    // A parent that does not cascade counts as fully opaque.
    const std::uint8_t parentOpacity = parent && parent->cascadeOpacity ? parent->displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // An own value of 200 under a parent showing 128 displays as 100. The own value is kept apart,
    // so it comes back in full when the parent does.
    displayedOpacity = multiplyOpacity(realOpacity, parentOpacity);
    if (cascadeOpacity) propagateOpacity();
}

void Node::propagateOpacity()
{
    for (Node* child : children) child->updateDisplayedOpacity(displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (cascadeOpacity == enabled) return;
    cascadeOpacity = enabled;
    // Switching off hands the children 255, which returns them to their own opacity at once.
    for (Node* child : children) child->updateDisplayedOpacity(enabled ? displayedOpacity : 255);
}

void Node::setColor(const Color3B& color)
{
    realColor = color;
    const Color3B parentColor = parent && parent->cascadeColor ? parent->displayedColor : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel multiplies like an opacity, so a white parent leaves the colour as it is.
    displayedColor = {multiplyOpacity(realColor.r, parentColor.r), multiplyOpacity(realColor.g, parentColor.g),
                      multiplyOpacity(realColor.b, parentColor.b)};
    if (cascadeColor) propagateColor();
}

void Node::propagateColor()
{
    for (Node* child : children) child->updateDisplayedColor(displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (cascadeColor == enabled) return;
    cascadeColor = enabled;
    for (Node* child : children) child->updateDisplayedColor(enabled ? displayedColor : Color3B::white());
}

// --- Actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (action == nullptr) return nullptr;
    // Hands over whether the node's time is held at this moment, as the schedule calls below do,
    // because an earlier pause covered only what was registered by then.
    actions().addAction(action, this, isTimeHeld());
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int actionTag) { actions().removeActionByTag(actionTag, this); }
void Node::stopAllActionsByTag(int actionTag) { actions().removeAllActionsByTag(actionTag, this); }
Action* Node::getActionByTag(int actionTag) const { return actions().getActionByTag(actionTag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// --- Schedules ---------------------------------------------------------------------------------

void Node::scheduleUpdate()
{
    // Goes through the virtual update, so a subclass only has to override that.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, 0, isTimeHeld());
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    scheduler().schedule(callback, this, interval, Scheduler::REPEAT_FOREVER, 0.0f, isTimeHeld(), key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key)
{
    scheduler().schedule(callback, this, interval, repeat, delay, isTimeHeld(), key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    scheduler().schedule(callback, this, 0.0f, 0, delay, isTimeHeld(), key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::pause()
{
    // Holds this node alone; its children keep running unless they are paused themselves.
    setTimePassing(false);
    dispatcher().pauseEventListenersForTarget(this);
}

void Node::resume()
{
    // A stopped clock keeps time held even after a resume, while event listeners become active
    // again regardless.
    if (!clockStopped) setTimePassing(true);
    dispatcher().resumeEventListenersForTarget(this);
}

void Node::setTimePassing(bool passing)
{
    if (passing) {
        scheduler().resumeTarget(this);
        actions().resumeTarget(this);
    } else {
        scheduler().pauseTarget(this);
        actions().pauseTarget(this);
    }
}

// --- Clock -------------------------------------------------------------------------------------

void Node::setClock(Clock value)
{
    clock = value;
    // Works the state out again from the parent as it is now; a node without a parent starts from
    // a running clock.
    followClock(parent != nullptr && parent->clockStopped);
}

void Node::followClock(bool parentClockStopped)
{
    // A node that follows copies its parent; otherwise its own choice decides, so a node can keep
    // running beneath a stopped parent.
    const bool stopped = clock == Clock::FOLLOW_PARENT ? parentClockStopped : clock == Clock::STOPPED;
    // With no change here the children have nothing new to follow, so the walk ends early.
    if (stopped == clockStopped) return;
    clockStopped = stopped;
    // A node out of the running scene is paused already; entering it takes the clock into account.
    if (running) setTimePassing(!stopped);
    for (Node* child : children) child->followClock(stopped);
}

// --- Lifecycle ---------------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the hooks below, so a child added by one of them is entered by addChild at once.
    running = true;
    resume();
    if (physicsBody) physicsBody->onNodeEnter();
    const ChildrenSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes) {
        // The running check keeps such a child, or one entered by a hook, from being entered
        // twice.
        if (child->parent == this && !child->running) child->onEnter();
    }
}

void Node::onExit()
{
    // Leaves in the reverse order of onEnter: children first, then the physics body, then this
    // node's own time and listeners. The running flag drops last, so children still see a running
    // parent while they exit.
    const ChildrenSnapshot snapshot(getChildren());
    for (Node* child : snapshot.nodes) {
        if (child->parent == this && child->running) child->onExit();
    }
    if (physicsBody) physicsBody->onNodeExit();
    pause();
    running = false;
}

void Node::cleanup()
{
    // Drops actions, schedules and listeners throughout the subtree but leaves the tree itself
    // intact.
    stopAllActions();
    unscheduleAllCallbacks();
    dispatcher().removeEventListenersForTarget(this);
    const ChildrenSnapshot snapshot(children);
    for (Node* child : snapshot.nodes) child->cleanup();
}

// --- Drawing -----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    // Hides the whole subtree, since the children are visited from here.
    if (!visible) return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Children with a negative z-order draw first and so lie behind this node; the second loop
    // goes on from the same index. With z-orders -1, 0 and 2, the order is -1, this node, 0, 2.
    for (; i < children.size() && children[i]->localZOrder < 0; ++i) children[i]->visit(renderer, transform);
    // Set right before this node's own drawing, because each child visited above has set its own
    // value.
    renderer.setGlobalZOrder(globalZOrder);
    draw(renderer, transform);
    for (; i < children.size(); ++i) children[i]->visit(renderer, transform);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// --- Physics -----------------------------------------------------------------------------------

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == physicsBody) return;
    if (body) body->retain();
    if (physicsBody) {
        // The old body leaves while it is still attached, and the new one is attached before it
        // enters, so both hooks run with the node in place.
        if (running) physicsBody->onNodeExit();
        physicsBody->attachToNode(nullptr);
        physicsBody->release();
    }
    physicsBody = body;
    if (physicsBody) {
        physicsBody->attachToNode(this);
        if (running) physicsBody->onNodeEnter();
    }
}

} // namespace engine
