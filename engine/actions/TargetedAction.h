#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Runs an action on another node than the one it is run on, with that node's time: it belongs to
// (and stops with) the node it is run on. The other node is kept alive while the action exists.
class TargetedAction : public ActionInterval {
public:
    // Fails (null) if either is null.
    static TargetedAction* create(Node* forcedTarget, FiniteTimeAction* action);
    TargetedAction* clone() const override;

    void startWithTarget(Node* node) override;
    void stop() override;
    void advance(double seconds) override;
    void update(float t) override;

    Node* getForcedTarget() const { return forcedTarget.get(); }
    FiniteTimeAction* getInnerAction() const { return inner.get(); }

protected:
    TargetedAction() = default;

    bool initTargeted(Node* node, FiniteTimeAction* action);

private:
    RefPtr<Node> forcedTarget;
    RefPtr<FiniteTimeAction> inner;
};

} // namespace engine
