#include "engine/actions/EaseActions.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (action == nullptr) return false;
    inner = action;
    duration = action->getDuration();
    return true;
}

void ActionEase::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    inner->startWithTarget(node);
}

void ActionEase::stop()
{
    inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (target == nullptr) return;
    // The curves come within a rounding error of their ends; the ends themselves are exact.
    if (t <= 0.0f) {
        inner->update(0.0f);
    } else if (t >= 1.0f) {
        inner->update(1.0f);
    } else {
        inner->update(ease(t));
    }
}

} // namespace engine
