#pragma once

namespace engine {

// How a shape weighs and reacts when it touches another. The defaults are the engine's default
// material.
struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

} // namespace engine
