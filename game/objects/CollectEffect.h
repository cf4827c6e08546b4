#pragma once

#include <string>

namespace engine {
class Node;
}

// A collected object bursts: its body leaves the physics world at once (no further contacts), it
// fades out in 0.1 s, lingers `lingerSeconds` and removes itself from its parent; the particles of
// `particleFile` play at its origin meanwhile and go when they finish, or with the object.
void showCollectEffect(engine::Node& object, const std::string& particleFile, float lingerSeconds);
