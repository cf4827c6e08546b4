#pragma once

namespace engine {

class Scene;

// Draws the running scene once per frame. The window, offscreen and null renderers implement it.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    virtual void drawScene(Scene& scene) = 0;
};

} // namespace engine
