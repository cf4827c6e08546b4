#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class PhysicsBody;
class Renderer;
class Scene;

// The element of the scene graph. A node owns its children (one reference each); it is placed in
// its parent's coordinates by position, anchor point, scale and rotation (degrees, clockwise).
// Children are ordered by local z-order, then by the order they were added: drawing runs back to
// front, touch dispatch by scene-graph priority front to back.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;

    virtual bool init();

    // --- Tree ---------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);

    Node* getParent() const { return parent; }
    // In drawing order (sorted by local z-order, then insertion order).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of every descendant, this node excluded.
    Node* findDescendantByName(const std::string& name) const;
    // The scene this node is in, or null.
    Scene* getScene() const;
    // True between onEnter and onExit, that is while the node is in the running scene.
    bool isRunning() const { return running; }

    // --- Placement ----------------------------------------------------------------------------
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position; }
    void setPositionX(float x) { setPosition(Vec2{x, position.y}); }
    void setPositionY(float y) { setPosition(Vec2{position.x, y}); }
    float getPositionX() const { return position.x; }
    float getPositionY() const { return position.y; }
    // Position as fractions of the parent's content size, kept while the parent resizes.
    void setNormalizedPosition(const Vec2& fraction);
    bool usesNormalizedPosition() const { return normalizedPositionSet; }

    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint; }
    Vec2 getAnchorPointInPoints() const { return {anchorPoint.x * contentSize.width, anchorPoint.y * contentSize.height}; }
    // Layers and scenes place their origin at their position whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize; }

    void setScale(float scale);
    void setScale(float scaleXValue, float scaleYValue);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScale() const { return scaleX; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    void setRotation(float degrees);
    float getRotation() const { return rotation; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder; }
    // Draw order across the whole scene: nodes with a higher global z-order are drawn after the
    // others; equal values keep scene-graph order.
    void setGlobalZOrder(float z) { globalZOrder = z; }
    float getGlobalZOrder() const { return globalZOrder; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's coordinates.
    Rect getBoundingBox() const;

    // --- Colour and opacity --------------------------------------------------------------------
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor; }
    const Color3B& getDisplayedColor() const { return displayedColor; }
    // With cascading on, the node's opacity (colour) multiplies into its children's.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Identity ------------------------------------------------------------------------------
    void setTag(int value) { tag = value; }
    int getTag() const { return tag; }
    void setName(const std::string& value) { name = value; }
    const std::string& getName() const { return name; }

    // --- Actions -------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int actionTag);
    void stopAllActionsByTag(int actionTag);
    Action* getActionByTag(int actionTag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Schedules -----------------------------------------------------------------------------
    // `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // A callback every `interval` seconds (0: every frame) under a key; scheduling the same key
    // again replaces the interval.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    // The same, `repeat` extra times after the first call (REPEAT_FOREVER for ever), first after `delay`.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses (resumes) this node's actions, schedules and event listeners. Resuming leaves time
    // standing still for a node whose clock is stopped.
    void pause();
    void resume();

    // --- Clock ---------------------------------------------------------------------------------
    // Whether time passes for the node. While its clock is stopped its actions and schedules wait
    // (and with them the motion of skeletons and particles, which run on them); when it runs
    // again they go on from the same instant. Listeners keep working. A node follows its
    // parent's clock unless given one of its own, so stopping a node's clock stops its whole
    // subtree, nodes added later included, except the branches whose clock is set to run.
    enum class Clock { FOLLOW_PARENT, STOPPED, RUNNING };
    void setClock(Clock value);
    Clock getClock() const { return clock; }
    // True while time stands still for the node, by its own clock or by an ancestor's.
    bool isClockStopped() const { return clockStopped; }

    // --- Lifecycle hooks -------------------------------------------------------------------------
    // Entering the running scene: listeners and schedules come alive. Overrides call the base first.
    virtual void onEnter();
    // Leaving the running scene. Overrides call the base.
    virtual void onExit();
    // Stops every action and schedule of this node and its descendants and removes their listeners.
    virtual void cleanup();

    // --- Drawing -------------------------------------------------------------------------------
    // Walks the subtree: children with negative z-order, this node's draw, then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws this node alone with its world transform. Plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);

    // --- Physics -------------------------------------------------------------------------------
    // The node holds one reference; replacing the body removes the old one from its world.
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody; }

protected:
    Node();

    // Called on the parent after its own content size changed (normalised children follow).
    virtual void onContentSizeChanged();

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    void sortChildrenIfNeeded() const;
    void applyNormalizedPosition();
    void propagateOpacity();
    void propagateColor();
    // Takes the clock of a parent whose time stands still (or not), down the subtree.
    void followClock(bool parentClockStopped);
    void setTimePassing(bool passing);
    // Actions and schedules made now start paused.
    bool isTimeHeld() const { return !running || clockStopped; }

    Node* parent = nullptr;
    mutable std::vector<Node*> children;
    mutable bool childrenOrderDirty = false;
    unsigned int arrivalOrder = 0;

    Vec2 position;
    Vec2 normalizedPosition;
    bool normalizedPositionSet = false;
    Vec2 anchorPoint;
    bool ignoreAnchorPointForPosition = false;
    Size contentSize;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    bool visible = true;
    int localZOrder = 0;
    float globalZOrder = 0.0f;

    std::uint8_t realOpacity = 255;
    std::uint8_t displayedOpacity = 255;
    Color3B realColor;
    Color3B displayedColor;
    bool cascadeOpacity = false;
    bool cascadeColor = false;

    int tag = INVALID_TAG;
    std::string name;
    bool running = false;
    Clock clock = Clock::FOLLOW_PARENT;
    bool clockStopped = false;

    PhysicsBody* physicsBody = nullptr;
};

} // namespace engine
