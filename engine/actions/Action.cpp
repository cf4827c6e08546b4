#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* node)
{
    target = node;
    originalTarget = node;
}

void Action::stop()
{
    target = nullptr;
}

} // namespace engine
