#pragma once

namespace engine {
class Scene;
}

// What the splash hands over to until the gameplay scene is part of the build: an empty sky.
namespace PlaceholderHomeScene {

engine::Scene* createScene();

} // namespace PlaceholderHomeScene
