#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A plain full-screen container: the visible size, origin at its position.
class Layer : public Node {
public:
    static Layer* create();

    bool init() override;

protected:
    Layer() = default;
};

} // namespace engine
