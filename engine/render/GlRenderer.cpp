/*
 * Draws batches of textured or plain triangles through SDL into an offscreen frame texture, which
 * can then be shown in a window or read back. open creates the window, the device and the frame,
 * and must succeed before anything is drawn. Textures reach the device on first use: drawBatch
 * asks deviceTextureFor, which uploads pending pixels and records the texture in uploaded. That
 * set lets the destructor detach textures that outlive the device. Between calls the frame remains
 * the render target.
 */
#include "engine/render/GlRenderer.h"

#include "engine/render/Letterbox.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// drawBatch passes SDL pointers into the vertex array, so a different size here would make it read
// wrong colours or positions.
static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");
static_assert(sizeof(Vec2) == 2 * sizeof(float), "vertex positions are handed to SDL as they are");

SDL_BlendMode toSdl(BlendMode blend)
{
    switch (blend) {
    case BlendMode::ADDITIVE: return SDL_BLENDMODE_ADD;
    case BlendMode::OPAQUE: return SDL_BLENDMODE_NONE;
    case BlendMode::NORMAL: break;
    }
    return SDL_BLENDMODE_BLEND;
}

void reportFailure(const char* what)
{
    std::fprintf(stderr, "renderer: %s failed: %s\n", what, SDL_GetError());
}

} // namespace

GlRenderer* GlRenderer::active = nullptr;

// Makes a visible, resizable window when shown is given, otherwise a hidden 1 by 1 window that
// serves only to carry the device. After a failure part way, whatever was already created stays in
// the members for the destructor to release.
bool GlRenderer::open(const std::string& title, int width, int height, const WindowPlacement* shown)
{
    if (width <= 0 || height <= 0) return false;
#ifdef __ANDROID__
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
#else
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
#endif
    // We never touch the GL context ourselves, so SDL may batch its draw calls.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Video and the GL library stay up once started: unloading the GL driver when a window goes
    // would make the next renderer pay for loading it again.
    static const bool videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    // The static is set up once per process, so a failed start of video is not tried again by
    // later calls.
    if (!videoReady) {
        reportFailure("video initialisation");
        return false;
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | (shown != nullptr ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                                                                     SDL_WINDOW_ALLOW_HIGHDPI
                                                               : SDL_WINDOW_HIDDEN);
    const WindowPlacement place = shown != nullptr ? *shown : WindowPlacement{0, 0, 1, 1};
    window = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (window == nullptr) {
        reportFailure("window creation");
        return false;
    }
    device = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (device == nullptr) {
        reportFailure("renderer creation");
        return false;
    }
    frame = SDL_CreateTexture(device, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (frame == nullptr) {
        reportFailure("frame texture creation");
        return false;
    }
    // The frame is copied to the window as it is, without its alpha blending it into the
    // background.
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    // A window of another size than the frame shows it scaled.
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    frameWidth = width;
    frameHeight = height;
    SDL_SetRenderTarget(device, frame);
    SDL_SetRenderDrawColor(device, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(device);
    // Set last, so a renderer that failed to open does not become the active one.
    active = this;
    return true;
}

GlRenderer::~GlRenderer()
{
    // Only the active renderer empties the shared caches; one that was replaced by a later open
    // leaves them to its successor. This comes before the loop below, since discard erases from
    // uploaded and must not do so while it is being walked.
    if (active == this) {
        active = nullptr;
        // Their textures live on this device.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    // Textures still listed may outlive this renderer. With device cleared, a later discard does
    // not match and no handle to a destroyed SDL texture remains.
    for (Texture* texture : uploaded) {
        texture->device = nullptr;
        texture->deviceTexture = nullptr;
    }
    if (device) {
        // Destroying a renderer while it draws into a texture leaks that texture's frame buffer.
        SDL_SetRenderTarget(device, nullptr);
        SDL_DestroyRenderer(device); // destroys every texture made on it
    }
    if (window) SDL_DestroyWindow(window);
}

void GlRenderer::upload(Texture& texture)
{
    // Does nothing for a texture already on a device or without valid pixels.
    if (texture.device != nullptr || !texture.pending.isValid()) return;
    SDL_Texture* const handle = SDL_CreateTexture(device, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                  texture.pixelsWide, texture.pixelsHigh);
    if (handle == nullptr || SDL_UpdateTexture(handle, nullptr, texture.pending.rgba.data(), texture.pixelsWide * 4) != 0) {
        reportFailure("texture upload");
        if (handle) SDL_DestroyTexture(handle);
        // Dropping the pixels on failure means the upload is not tried, and reported, again at
        // every draw; drawBatch then leaves out batches with this texture.
        texture.pending = Image{};
        return;
    }
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    texture.deviceTexture = handle;
    texture.device = this;
    // The device has its own copy now, so the pixels in memory are released.
    texture.pending = Image{};
    uploaded.insert(&texture);
}

void GlRenderer::discard(Texture& texture)
{
    // A texture on another renderer, or on none, is left alone: its handle does not belong to this
    // device.
    if (texture.device != this) return;
    SDL_DestroyTexture(texture.deviceTexture);
    texture.deviceTexture = nullptr;
    texture.device = nullptr;
    uploaded.erase(&texture);
}

SDL_Texture* GlRenderer::deviceTextureFor(const Texture& texture)
{
    // Textures made before a device existed come here with their pixels still pending.
    if (texture.device == nullptr) upload(const_cast<Texture&>(texture));
    // SDL textures work only with the renderer that made them, so a texture held by another one
    // gives null.
    return texture.device == this ? texture.deviceTexture : nullptr;
}

void GlRenderer::beginFrame()
{
    SDL_SetRenderTarget(device, frame);
    SDL_SetRenderDrawColor(device, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(device);
}

void GlRenderer::drawBatch(const Texture* texture, BlendMode blend, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices)
{
    SDL_Texture* handle = nullptr;
    if (texture) {
        handle = deviceTextureFor(*texture);
        if (handle == nullptr) return;
        // For textured geometry SDL takes the blend mode from the texture, for plain geometry from
        // the renderer. It is set for every batch because the same texture may be drawn with
        // different modes.
        SDL_SetTextureBlendMode(handle, toSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(device, toSdl(blend));
    }
    const Vertex* const first = vertices.data();
    // Positions, colours and texture coordinates lie interleaved in each Vertex, so all three
    // pointers advance by sizeof(Vertex).
    SDL_RenderGeometryRaw(device, handle, &first->position.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&first->color), sizeof(Vertex), &first->texCoord.x,
                          sizeof(Vertex), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(int));
}

void GlRenderer::presentToWindow()
{
    // A null target means the window itself.
    SDL_SetRenderTarget(device, nullptr);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(device, &outputWidth, &outputHeight);
    const Rect shown = letterbox({static_cast<float>(frameWidth), static_cast<float>(frameHeight)},
                                 {static_cast<float>(outputWidth), static_cast<float>(outputHeight)});
    const SDL_FRect place{shown.origin.x, shown.origin.y, shown.size.width, shown.size.height};
    // Black fills the parts of the window that the placed frame does not cover.
    SDL_SetRenderDrawColor(device, 0, 0, 0, 255);
    SDL_RenderClear(device);
    SDL_RenderCopyF(device, frame, nullptr, &place);
    SDL_RenderPresent(device);
    // Later drawing expects the frame as target, so it is put back after presenting.
    SDL_SetRenderTarget(device, frame);
}

// Pushes SDL's queued commands to GL and then asks GL to start on them, without waiting for the
// result. If glFlush cannot be looked up, only the first step is done.
void GlRenderer::submitFrame()
{
    SDL_RenderFlush(device);
    using GlFlush = void (*)();
    static const auto glFlush = reinterpret_cast<GlFlush>(SDL_GL_GetProcAddress("glFlush"));
    if (glFlush != nullptr) glFlush();
}

Image GlRenderer::readFrame()
{
    drawPendingFrame();
    Image image;
    image.width = frameWidth;
    image.height = frameHeight;
    // Four bytes per pixel without row padding: a 100 by 50 frame takes 20000 bytes, read with a
    // pitch of 400.
    image.rgba.resize(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight) * 4u);
    SDL_SetRenderTarget(device, frame);
    if (SDL_RenderReadPixels(device, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), frameWidth * 4) != 0) {
        reportFailure("reading the frame");
        return Image{};
    }
    return image;
}

// Waits for the drawing to be done by reading back a single pixel: the read cannot return before
// the commands ahead of it have been carried out. The pixel itself is not used.
void GlRenderer::finish()
{
    drawPendingFrame();
    std::uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_SetRenderTarget(device, frame);
    SDL_RenderReadPixels(device, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

} // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// Sanitised builds (tests): Mesa's GL driver uses dynamic thread-local storage that the leak
// checker misreads, crashing at exit; programs that draw keep it from tracking those blocks.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif
