#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// A body in the scene's physics world, attached to one node.
class PhysicsBody : public Ref {
public:
    Node* getNode() const { return node; }

    // Called by the node: attaching, and entering or leaving the running scene.
    void attachToNode(Node* owner);
    void onNodeEnter();
    void onNodeExit();

protected:
    PhysicsBody() = default;

private:
    Node* node = nullptr;
};

} // namespace engine
