/*
 * Finds the orb counter in the node tree, reads where it stands and moves it above a dialog frame.
 * The place has to be read before the counter is lifted, since lifting overwrites its position;
 * putOrbCounterBack takes the same fractions.
 */
#include "game/screens/OrbCounter.h"

#include "engine/scene/Node.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr float RIGHT_OF_MIDDLE = 630.0f / 3.5f;

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. The parent itself is not tested.
Node* findByTag(const Node& parent, int tag)
{
    for (Node* child : parent.getChildren()) {
        if (child->getTag() == tag) return child;
        if (Node* const found = findByTag(*child, tag)) return found;
    }
    return nullptr;
}

} // namespace

Node* findScreenOrbCounter(const Node* colourLayer)
{
    const Node* const screen = colourLayer != nullptr ? colourLayer->getParent() : nullptr;
    return screen != nullptr ? findByTag(*screen, ORB_COUNTER_TAG) : nullptr;
}

Vec2 getOrbCounterPlace(const Node& counter)
{
    const Node* const parent = counter.getParent();
    if (parent == nullptr) return {};
    const engine::Size& size = parent->getContentSize();
    const Vec2& position = counter.getPosition();
    // Position 300, 200 in a parent of 600 by 800 gives 0.5, 0.25. A side of zero length gives 0
    // instead of a division by zero.
    return {size.width > 0.0f ? position.x / size.width : 0.0f, size.height > 0.0f ? position.y / size.height : 0.0f};
}

void putOrbCounterBack(Node& counter, const Vec2& place)
{
    counter.setNormalizedPosition(place);
}

void liftOrbCounterAboveFrame(Node& counter, const Node& frame, float frameHeight)
{
    const Node* const frameParent = frame.getParent();
    const Node* const counterParent = counter.getParent();
    if (frameParent == nullptr || counterParent == nullptr) return;
    const engine::Size& size = counter.getContentSize();
    const Vec2 centreInFrameParent{frame.getPositionX() + RIGHT_OF_MIDDLE,
                                   frame.getPositionY() + frameHeight / 2.0f + size.height};
    // The two nodes may have different parents, so the point goes through world space.
    const Vec2 centre = counterParent->convertToNodeSpace(frameParent->convertToWorldSpace(centreInFrameParent));
    // The counter's anchor need not be its centre.
    const Vec2& anchor = counter.getAnchorPoint();
    // With the anchor at the right edge, width 80 and scale 1, x becomes centre + 40.
    counter.setPosition(centre.x + (anchor.x - 0.5f) * size.width * counter.getScaleX(),
                        centre.y + (anchor.y - 0.5f) * size.height * counter.getScaleY());
}
