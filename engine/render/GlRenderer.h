#pragma once

#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/WindowPlacement.h"

#include <string>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;

// Drawing through SDL's OpenGL renderer. Every frame is drawn into a frame texture of the frame's
// size, so it can be read back at any time until the next frame starts; the window renderer then
// shows it, the offscreen renderer keeps it.
//
// One renderer at a time is the active device that textures are uploaded to. Destroying it takes
// the textures' device copies with it and empties the texture and sprite-frame caches; textures
// that outlive it draw nothing.
class GlRenderer : public Renderer {
public:
    ~GlRenderer() override;

    Size getFramePixelSize() const override
    {
        return {static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
    }

    // What the frame shows now: the last frame drawn (black before the first).
    Image readFrame();
    // The last frame as a PNG file.
    bool saveFrame(const std::string& path) { return readFrame().savePng(path); }
    // Waits until the device has drawn everything queued so far.
    void finish();

    void setClearColor(const Color4B& color) { clearColor = color; }

    // The renderer textures are uploaded to, or null.
    static GlRenderer* getActive() { return active; }

protected:
    GlRenderer() = default;
    // With a placement, a shown window that may be resized and uses every pixel of a high-density
    // screen; without one, a hidden window holds the context. The frame is `width` by `height`
    // whatever the window's size.
    bool open(const std::string& title, int width, int height, const WindowPlacement* shown);

    void beginFrame() override;
    // A frame whose drawing waits until it is read gives it to the device here.
    virtual void drawPendingFrame() {}
    void drawBatch(const Texture* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices) override;

    // Copies the frame texture to the window, letterboxed to the window's shape, and shows it.
    void presentToWindow();
    // Hands the frame's queued drawing to the GL driver and lets it start, without waiting for it:
    // a frame left queued keeps its commands (and the memory they hold) until something reads.
    void submitFrame();
    SDL_Window* getSdlWindow() const { return window; }

private:
    friend class Texture;

    void upload(Texture& texture);
    void discard(Texture& texture);
    SDL_Texture* deviceTextureFor(const Texture& texture);

    static GlRenderer* active;

    SDL_Window* window = nullptr;
    SDL_Renderer* device = nullptr;
    SDL_Texture* frame = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    Color4B clearColor{0, 0, 0, 255};
    std::unordered_set<Texture*> uploaded;
};

} // namespace engine
